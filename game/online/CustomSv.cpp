/*
 * Ends the base login at once, calling neither onError nor onComplete.
 */
#include "game/online/CustomSv.h"

platform::Routine CustomSv::Login(int, std::string, std::string, WebApi::OnErrorCoroutine, OnLogin) {
    co_return;
}
