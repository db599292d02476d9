/*
 * Encrypts and decrypts whole buffers through one shared routine over OpenSSL's EVP calls.
 * Transform sets up a fresh context, feeds it the input in a single update and leaves the padding
 * to the final call; Encrypt and Decrypt pick the direction, and Decrypt first checks the length.
 */
#include "platform/codec/Aes128Cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace platform {
namespace {

// Lets the context be freed on every early return of Transform.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

constexpr std::size_t BlockSize = 16;

std::optional<Bytes> Transform(ByteView input, const Aes128Cbc::Block& key, const Aes128Cbc::Block& iv,
                               bool encrypt) {
    // EVP counts in int; our inputs are records, far below this.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - BlockSize) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // PKCS#7 is the EVP default; said here so nobody wonders.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    // Padding can add a full block: 16 bytes of plain text encrypt to 32.
    Bytes out(input.size() + BlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int tail = 0;
    // When decrypting, bad padding is reported here. The tail goes right behind the bytes already
    // written.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
    return out;
}

}  // namespace

std::optional<Bytes> Aes128Cbc::Encrypt(ByteView plain, const Block& key, const Block& iv) {
    return Transform(plain, key, iv, true);
}

std::optional<Bytes> Aes128Cbc::Decrypt(ByteView cipher, const Block& key, const Block& iv) {
    if (cipher.empty() || cipher.size() % BlockSize != 0) return std::nullopt;
    return Transform(cipher, key, iv, false);
}

}  // namespace platform
