#include "game/online/AccountData.h"

#include "game/data/SystemFactor.h"
#include "game/online/ResponseBase.h"

void AccountData::SetNextCode(const ResponseBase* response) {
    if (response && response->HasNextCode()) NextCode = response->NextCode;
}

void AccountData::SetLocalLoginData() {
    OpenId = "LocalServer";
    MaxItem = SystemFactor::LocalMaxItem;
    SaleColorFactor = SystemFactor::LocalSaleColorFactor;
    SaleNonColorFactor = SystemFactor::LocalSaleNonColorFactor;
}
