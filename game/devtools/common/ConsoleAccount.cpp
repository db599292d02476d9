/*
 * Loads, stores and forgets a console's login, with the id kept in preferences and the password in
 * the credential store.
 */
#include "game/devtools/common/ConsoleAccount.h"

#include "game/data/LocalSaveSystem.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Preferences.h"

void ConsoleAccount::Load() {
    LoginId = platform::Preferences::GetInt(LoginIdTag, -1);
    Name = "Dizi";
    // A stored password counts only beside a non-negative id; otherwise a fresh one is used, or an
    // empty one if none can be made.
    if (auto stored = platform::CredentialStore::Read(LoginPasswordTag); stored && LoginId >= 0)
        LoginPassword = *stored;
    else
        LoginPassword = LocalSaveSystem::NewPassword().value_or("");
}

bool ConsoleAccount::StoreLogin(int loginId) {
    if (loginId < 0 || LoginPassword.empty()) return false;
    // Written first, so a failed write leaves the id unchanged.
    if (!platform::CredentialStore::Write(LoginPasswordTag, LoginPassword)) return false;
    LoginId = loginId;
    platform::Preferences::SetInt(LoginIdTag, loginId);
    return platform::Preferences::Save();
}

void ConsoleAccount::Clear() {
    platform::Preferences::DeleteKey(LoginIdTag);
    platform::Preferences::Save();
    platform::CredentialStore::Delete(LoginPasswordTag);
    LoginId = -1;
    Name = "Dizi";
    LoginPassword = LocalSaveSystem::NewPassword().value_or("");
}
