/*
 * Brings the account values and the save document into memory when the singleton wakes, and writes
 * them back on request. The two halves use separate stores: BasicSave covers the account values,
 * Save the document. How loading ended is kept in _notice, which later decides whether the
 * document may be written at all. Between HoldSaves and ReleaseSaves, Save just records that a
 * write is due, and the release either performs it or puts the earlier document back.
 */
#include "game/data/LocalSaveSystem.h"

#include <utility>

#include <filesystem>

#include "game/data/Encrypt.h"
#include "game/data/FileUtil.h"
#include "game/data/MessageTextSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/DamagedFile.h"
#include "platform/device/Preferences.h"
#include "platform/device/SecureRandom.h"
#include "platform/device/SystemLanguage.h"
#include "platform/object/Log.h"

PLATFORM_REGISTER_COMPONENT(LocalSaveSystem, "LocalSaveSystem") {}

using platform::CredentialStore;
using platform::Preferences;

void LocalSaveSystem::OnSingletonAwake() {
    SingletonBehaviour<LocalSaveSystem>::OnSingletonAwake();
    ReadAccountValues();
    // The path has to be set before LoadDocument reads from it, and the language can be passed on
    // only after that, because it is a field of the document.
    LocalData.SetPath(Norvik::FileUtil::GetDocumentsPath() + FileName);
    LoadDocument();
    MessageTextSystem::SetLanguage(Data().Language);
}

void LocalSaveSystem::ReadAccountValues() {
    LoginId = Preferences::GetInt(_loginIdTag, -1);
    Name = Preferences::GetString(_nameTag, "Dizi");
    // The flags are stored as 1 or 0. A missing key reads as 1, so a device without stored values
    // counts as a first start.
    First = Preferences::GetInt(_firstTag, 1) > 0;
    FirstClear = Preferences::GetInt(_firstClearTag, 1) > 0;

    // The credential store wins over a copy among the preferences. If the move below stops between
    // writing the store and deleting the preference, both exist at the next start, and this branch
    // finishes the job.
    if (auto stored = CredentialStore::Read(_loginPasswordTag)) {
        LoginPassword = *stored;
        // A copy left among the preferences by an interrupted move goes now.
        if (Preferences::HasString(_loginPasswordTag)) {
            Preferences::DeleteKey(_loginPasswordTag);
            Preferences::Save();
        }
    } else if (Preferences::HasString(_loginPasswordTag)) {
        // An older version kept the password as a plain preference: move it.
        // The preference goes only once the credential store holds the value.
        LoginPassword = Preferences::GetString(_loginPasswordTag, _defaultPass);
        // When this write fails the preference stays, so the next start tries the move again; the
        // password is usable for this run either way.
        if (CredentialStore::Write(_loginPasswordTag, LoginPassword)) {
            Preferences::DeleteKey(_loginPasswordTag);
            Preferences::Save();
        }
    } else {
        LoginPassword = _defaultPass;
    }
}

void LocalSaveSystem::StartFresh() {
    LocalSaveJsonData fresh;
    LocalData.Save(fresh);
    switch (platform::Device::Language()) {
        case platform::SystemLanguage::Japanese:
            Data().Language = LanguageJsonData::Language::Jp;
            break;
        case platform::SystemLanguage::Korean:
            Data().Language = LanguageJsonData::Language::Kr;
            break;
        case platform::SystemLanguage::Chinese:
            Data().Language = LanguageJsonData::Language::Ch;
            break;
        // Any other device language starts in English, not in the Jp that the document has by
        // default.
        default:
            Data().Language = LanguageJsonData::Language::En;
            break;
    }
}

void LocalSaveSystem::LoadDocument() {
    // LoadPassword runs only when no pass phrase is held yet.
    if (!Encrypt::HasPassword() && Encrypt::LoadPassword() != Encrypt::PasswordStatus::Ready) {
        // Without the pass phrase every file would look damaged: leave it be.
        platform::Log::Error(
            "LocalSaveSystem: the save cipher is not configured; the save file is left untouched "
            "and nothing will be saved this run");
        _notice = LoadNotice::NoCipher;
        LocalData.SetData(LocalSaveJsonData{});
        return;
    }
    switch (LocalData.Load()) {
        case Norvik::LoadStatus::Loaded:
            _notice = LoadNotice::Loaded;
            return;
        case Norvik::LoadStatus::Missing:
            _notice = LoadNotice::FirstStart;
            StartFresh();
            return;
        case Norvik::LoadStatus::Damaged:
            break;
    }
    const std::string file = std::filesystem::path(LocalData.Path()).replace_extension(".json").string();
    // The damaged file must be moved before StartFresh, which writes a new document.
    if (auto aside = platform::DamagedFile::SetAside(file)) {
        _setAsidePath = *aside;
        platform::Log::Error("LocalSaveSystem: the save file did not read; it was kept as " + *aside +
                             " and a new one started");
        _notice = LoadNotice::SetAside;
        StartFresh();
    } else {
        // It cannot even be moved: keep it, play from memory, save nothing over it.
        platform::Log::Error("LocalSaveSystem: the save file did not read and could not be set aside: " +
                             file);
        // NoCipher is used here although the pass phrase is present: it is the state that makes
        // Save and Clear refuse to write the document, which protects the file that could not be
        // moved.
        _notice = LoadNotice::NoCipher;
        LocalData.SetData(LocalSaveJsonData{});
    }
}

bool LocalSaveSystem::Save() {
    if (_notice == LoadNotice::NoCipher) return false;
    if (_heldFrom) {
        // True here means noted, not written. A failed write shows up later, as false from
        // ReleaseSaves.
        _heldChanged = true;
        return true;
    }
    return LocalData.Save();
}

void LocalSaveSystem::HoldSaves() {
    // Copies the whole document as the state to return to. A call while saves are already held
    // keeps the first copy. Without a document no hold begins.
    if (!_heldFrom && LocalData.Data()) _heldFrom = *LocalData.Data();
    _heldChanged = false;
}

bool LocalSaveSystem::ReleaseSaves() {
    if (!_heldFrom) return true;
    // Emptying _heldFrom first ends the hold whatever happens next, so a later Save goes to the
    // file again.
    std::optional<LocalSaveJsonData> before = std::exchange(_heldFrom, std::nullopt);
    // Three Save calls during the hold lead to one write here, and none at all to no write. Fields
    // changed without a Save call then stay changed in memory.
    if (!_heldChanged || LocalData.Save()) return true;
    // The whole document goes back, including fields changed during the hold without a Save call.
    LocalData.SetData(std::move(*before));
    return false;
}

bool LocalSaveSystem::BasicSave() {
    Preferences::SetInt(_loginIdTag, LoginId);
    // A failure here does not stop the rest: the preferences are still written, and the result
    // reports both stores together.
    const bool kept = CredentialStore::Write(_loginPasswordTag, LoginPassword);
    Preferences::SetString(_nameTag, Name);
    Preferences::SetInt(_firstTag, First ? 1 : 0);
    Preferences::SetInt(_firstClearTag, FirstClear ? 1 : 0);
    const bool saved = Preferences::Save();
    return kept && saved;
}

bool LocalSaveSystem::SetLoginId(int loginId, const std::string& password) {
    LoginId = loginId;
    LoginPassword = password;
    Preferences::SetInt(_loginIdTag, LoginId);
    const bool kept = CredentialStore::Write(_loginPasswordTag, LoginPassword);
    // Save stands left of && so that the preferences are written even when the credential store
    // refused the password. LoginId and LoginPassword keep their new values in memory on failure
    // too.
    return Preferences::Save() && kept;
}

bool LocalSaveSystem::Clear() {
    LoginId = -1;
    LoginPassword = _defaultPass;
    First = true;
    FirstClear = true;
    Name = "Dizi";
    const bool basic = BasicSave();
    // The document is reset in memory while its file stays as it is, hence false even if the
    // account values were stored.
    if (_notice == LoadNotice::NoCipher) {
        LocalData.SetData(LocalSaveJsonData{});
        return false;
    }
    // The document is written first and the earlier result joined after it, so a failed BasicSave
    // does not skip this step.
    return LocalData.Save(LocalSaveJsonData{}) && basic;
}

bool LocalSaveSystem::SaveSortType(ItemSortUtil::TabType tab, ItemSortUtil::SortType sort) {
    switch (tab) {
        case ItemSortUtil::TabType::Item:
            Data().SortTypeItem = sort;
            break;
        case ItemSortUtil::TabType::Skill:
            Data().SortTypeSkill = sort;
            break;
        case ItemSortUtil::TabType::Equip:
            Data().SortTypeEquip = sort;
            break;
    }
    return Save();
}

std::optional<std::string> LocalSaveSystem::NewPassword() {
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyz1234567890";
    std::string password;
    for (int i = 0; i < 12; ++i) {
        // Dashes go in before symbols 3, 6 and 9, counted from 0, which gives 12 symbols and 3
        // dashes, 15 characters.
        if (i > 0 && i % 3 == 0) password.push_back('-');
        // 26 letters and 10 digits make 36. The array's size is 37 because of its closing zero, so
        // it must not serve as the bound.
        const auto draw = platform::SecureRandom::Below(36);
        if (!draw) return std::nullopt;
        password.push_back(Alphabet[*draw]);
    }
    return password;
}

std::optional<std::string> LocalSaveSystem::CreatePassword() {
    std::optional<std::string> password = NewPassword();
    if (!password) return std::nullopt;
    // Has to be set before BasicSave, which takes the password from this field and stores the
    // other account values with it.
    LoginPassword = *password;
    BasicSave();
    return password;
}
