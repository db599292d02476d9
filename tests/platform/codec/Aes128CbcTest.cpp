/*
 * Checks AES-128 in CBC mode both ways against a fixed key and start vector. One test compares the
 * first cipher block with known bytes and decrypts the whole again; the other feeds Decrypt input
 * it must refuse with an empty result.
 */
#include "platform/codec/Aes128Cbc.h"

#include <gtest/gtest.h>

namespace {

using platform::Aes128Cbc;

const Aes128Cbc::Block Key = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                              0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
const Aes128Cbc::Block Iv = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(Aes128Cbc, MatchesThePublishedCbcVectorAndPadsAFullBlock) {
    const platform::Bytes plain = {0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96,
                                   0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a};
    const platform::Bytes firstBlock = {0x76, 0x49, 0xab, 0xac, 0x81, 0x19, 0xb2, 0x46,
                                        0xce, 0xe9, 0x8e, 0x9b, 0x12, 0xe9, 0x19, 0x7d};
    auto cipher = Aes128Cbc::Encrypt(plain, Key, Iv);
    ASSERT_TRUE(cipher);
    // Sixteen plain bytes fill a block exactly, so the padding takes a whole block more: 16 + 16 =
    // 32.
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(platform::Bytes(cipher->begin(), cipher->begin() + 16), firstBlock);
    EXPECT_EQ(Aes128Cbc::Decrypt(*cipher, Key, Iv), plain);
}

TEST(Aes128Cbc, DecryptFailsOnPartialBlocksAndBadPadding) {
    for (std::size_t size : {0u, 1u, 15u, 17u, 31u}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Aes128Cbc::Decrypt(platform::Bytes(size, 0x42), Key, Iv));
    }
    // Dropping the padding block leaves a last block that ends in 0x00,
    // which is never valid padding.
    platform::Bytes plain(32, 0x00);
    auto cipher = Aes128Cbc::Encrypt(plain, Key, Iv);
    ASSERT_TRUE(cipher);
    // The 32 zero bytes encrypt to 48. A CBC block decrypts without those after it, so the 32
    // bytes kept still give zeros.
    cipher->resize(32);
    EXPECT_FALSE(Aes128Cbc::Decrypt(*cipher, Key, Iv));
}

}  // namespace
