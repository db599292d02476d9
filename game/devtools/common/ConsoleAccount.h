#pragma once
// The saved account of a development console, kept under names of its own so
// that a console never touches the player's login id, password or name. The
// password is made from the OS random source and stored only together with a
// login id that the service granted.
#include <string>

class ConsoleAccount {
public:
    static constexpr const char* LoginIdTag = "halvenworks.quillmere.devconsole.LoginId";
    static constexpr const char* LoginPasswordTag = "halvenworks.quillmere.devconsole.LoginPassword";

    int LoginId = -1;
    std::string LoginPassword;
    // In memory only: a console never stores a name.
    std::string Name = "Dizi";

    // The stored values, or none and a fresh password.
    void Load();
    // Keeps a login id granted by the service with the password it was granted for.
    bool StoreLogin(int loginId);
    // Forgets the stored values: login id -1, name "Dizi", a fresh password.
    void Clear();
};
