/*
 * Checks the JSON form of the wire records: for a long list of record types it compares the
 * written text of a fresh record with a hand-written one, then feeds the same type unknown keys
 * and broken texts. AllRecords supplies the list, and Case hides the record type behind a function
 * so that one loop can run over it. The other tests look at single rules of WireJson::Read and
 * Write: number widths, the NextCode key, the size limit and nested lists. A rule that runs
 * through them is that a refused text leaves the record at its defaults.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "game/online/wire/AccountRecords.h"
#include "game/online/wire/ItemRecords.h"
#include "game/online/wire/LoginRecords.h"
#include "game/online/wire/PresentBoxRecords.h"
#include "game/online/wire/ResponseItemData.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/online/wire/StoneRecords.h"
#include "game/online/wire/WireJson.h"

namespace {

struct RecordCase {
    const char* name;
    std::string defaults;  // the JSON of a fresh record: keys in order, default values
    // Reads a text into a fresh record and writes it back.
    std::function<std::string(const std::string&, bool&)> reread;
};

// T cannot be deduced from the arguments, so the caller names it; it must be default-constructible
// and known to both WireJson::Read and WireJson::Write. The name is kept as a pointer and has to
// live as long as the case.
template <class T>
RecordCase Case(const char* name, std::string defaults) {
    return {name, std::move(defaults), [](const std::string& text, bool& read) {
                // A new record for each call keeps one text from affecting the next. It is written
                // back even when the read fails, and that is how the caller sees whether a refused
                // text left something behind.
                T record;
                read = WireJson::Read(text, record);
                return WireJson::Write(record);
            }};
}

// Base, Res and Stones carry no outer braces so that a case can add fields around them: Base with
// ,"Version":0 gives {"UniqueId":0,"NextCode":-1,"Version":0}. The results are compared as
// strings, so key order and the absence of blanks count.
const std::string Base = R"("UniqueId":0,"NextCode":-1)";
// ResCode starts at -1, so a reply that lacks the key cannot be mistaken for one that sent 0.
const std::string Res = R"("ResCode":-1,"NextCode":-1)";
// Shared by records that hold the five stone counts side by side. PlayerData inside
// RequestUploadDatabase has no StoneVezudov, so its case spells the keys out.
const std::string Stones = R"("StoneR":0,"StoneG":0,"StoneB":0,"StoneVezudovFree":0,"StoneVezudov":0)";
// A whole object with its braces, as it serves both as the text of ItemStruct and as the value of
// GetItem in RequestExchangeStone.
const std::string Item = R"({"ItemId":0,"CategoryId":0,"SubCategoryId":0,"Level":0,"R":0,"G":0,"B":0})";

// A field that is added, moved or given another default has to be changed here too, at the place
// where Write puts it. Some defaults are not zero: RequestUploadDungeonScore starts with WeaponId
// and ArmorId at -1 and RecordCleared true, while RankingDataResponse has both ids at 0. Being a
// function, the list is built when the test runs, after the strings above exist.
std::vector<RecordCase> AllRecords() {
    return {
        Case<RequestBase>("RequestBase", "{" + Base + "}"),
        Case<RequestHeader>("RequestHeader", "{" + Base + "}"),
        Case<ResponseBase>("ResponseBase", "{" + Res + "}"),
        Case<RequestLogin>("RequestLogin", "{" + Base + R"(,"LoginId":0,"Password":"","Platform":0,"AppVer":""})"),
        Case<ResponseLogin>("ResponseLogin",
                            "{" + Res +
                                R"(,"UniqueId":0,"OpenId":"","Name":"","Ban":false,"UpdateVer":0,"BundleVer":0,)"
                                R"("MaxItem":0,"ContinueStone":0,"SaleColorFactor":0,"SaleNonColorFactor":0})"),
        Case<RequestIsAvailableUniqueId>("RequestIsAvailableUniqueId",
                                         "{" + Base + R"(,"LoginId":0,"Password":"","Name":"","Platform":0})"),
        Case<ResponseIsAvailableUniqueId>("ResponseIsAvailableUniqueId",
                                          "{" + Res + R"(,"Available":false,"LoginId":0,"OpenId":""})"),
        Case<ResponseCreateLoginId>("ResponseCreateLoginId", "{" + Res + R"(,"LoginId":0})"),
        Case<RequestCheckVersion>("RequestCheckVersion", "{" + Base + R"(,"Version":0})"),
        Case<ResponseCheckVersion>("ResponseCheckVersion", "{" + Res + R"(,"Success":false})"),
        Case<SvJsonData>("SvJsonData", R"({"TimeStamp":0})"),
        Case<RequestStone>("RequestStone", "{" + Base + R"(,"Platform":0,)" + Stones + "}"),
        Case<ResponseStone>("ResponseStone", "{" + Res + "," + Stones + "}"),
        Case<RequestExchangeStone>("RequestExchangeStone",
                                   "{" + Base + R"(,"Platform":0,"GetStoneR":0,"GetStoneG":0,"GetStoneB":0,"GetItem":)" +
                                       Item + R"(,"GetItemCount":0,"UseStoneVezudovFree":0,"UseStoneVezudov":0})"),
        Case<RequestBuyStone>("RequestBuyStone", "{" + Base + R"(,"Receipt":"","Platform":0})"),
        Case<ResponseBuyStone>("ResponseBuyStone", "{" + Res + R"(,"Success":false,)" + Stones + "}"),
        Case<RequestGetPlayerData>("RequestGetPlayerData", "{" + Base + R"(,"Platform":0})"),
        Case<ResponseGetPlayerData>("ResponseGetPlayerData",
                                    "{" + Res + "," + Stones + R"(,"TotalRank":0,"TerevanRank":0})"),
        Case<RequestGetExchangeItemList>("RequestGetExchangeItemList", "{" + Base + "}"),
        Case<ResponseGetExchangeItemList>("ResponseGetExchangeItemList", "{" + Res + R"(,"Items":[]})"),
        Case<ExchangeItemDataResponse>("ExchangeItemDataResponse", R"({"ItemId":0,"Rate":0,"Price":0})"),
        Case<RequestGetItem>("RequestGetItem", "{" + Base + R"(,"Items":[]})"),
        Case<RequestSaleItem>("RequestSaleItem", "{" + Base + R"(,"Items":[]})"),
        Case<RequestGetItemList>("RequestGetItemList", "{" + Base + "}"),
        Case<RequestUseItem>("RequestUseItem", "{" + Base + R"(,"Items":[]})"),
        Case<RequestStrongItem>("RequestStrongItem",
                                "{" + Base +
                                    R"(,"ItemId":0,"MultiId":0,"Strong":0,"R":0,"G":0,"B":0,"UseStoneR":0,)"
                                    R"("UseStoneG":0,"UseStoneB":0,"UseStoneVezudovFree":0,"UseStoneVezudov":0,)"
                                    R"("MaterialItemId":0,"MaterialMultiId":0,"Platform":0})"),
        Case<ResponseStrongItem>("ResponseStrongItem", "{" + Res + "," + Stones + "}"),
        Case<RequestUpdateItemLock>("RequestUpdateItemLock",
                                    "{" + Base + R"(,"ItemId":0,"MultiId":0,"LockFlg":false})"),
        Case<RequestUploadDatabase>("RequestUploadDatabase",
                                    "{" + Base +
                                        R"(,"PlayerData":{"StoneR":0,"StoneG":0,"StoneB":0,"StoneVezudovFree":0,)"
                                        R"("TotalRank":0,"TerevanRank":0},"Items":[]})"),
        Case<ResponseItemData>("ResponseItemData", "{" + Res + R"(,"Items":[]})"),
        Case<ItemStruct>("ItemStruct", Item),
        Case<ItemMultiStruct>("ItemMultiStruct", R"({"ItemId":0,"MultiId":0})"),
        Case<ItemDataStruct>("ItemDataStruct",
                             R"({"ItemId":0,"MultiId":0,"CategoryId":0,"SubCategoryId":0,"Level":0,"Progress":0,)"
                             R"("R":0,"G":0,"B":0})"),
        Case<ItemDataResponse>("ItemDataResponse",
                               R"({"ItemId":0,"MultiId":0,"CategoryId":0,"SubCategoryId":0,"Level":0,"Progress":0,)"
                               R"("R":0,"G":0,"B":0,"LockFlg":false})"),
        Case<RequestCreateTransferId>("RequestCreateTransferId", "{" + Base + R"(,"LoginId":0})"),
        Case<ResponseCreateTransferId>("ResponseCreateTransferId", "{" + Res + R"(,"OpenId":"","TransferId":""})"),
        Case<RequestTransfer>("RequestTransfer", "{" + Base + R"(,"LoginId":0,"TransferId":""})"),
        Case<ResponseTransfer>("ResponseTransfer", "{" + Res + R"(,"UniqueId":0})"),
        Case<RequestSetPlayerName>("RequestSetPlayerName", "{" + Base + R"(,"Name":""})"),
        Case<RequestGetPresentBoxList>("RequestGetPresentBoxList", "{" + Base + "}"),
        Case<ResponseGetPresentBoxList>("ResponseGetPresentBoxList", "{" + Res + R"(,"Items":[]})"),
        Case<PresentItemDataResponse>("PresentItemDataResponse",
                                      R"({"ItemId":0,"CategoryId":0,"SubCategoryId":0,"StoneCount":0,"Level":0,)"
                                      R"("R":0,"G":0,"B":0,"ReasonId":0})"),
        Case<RequestGetPresentBox>("RequestGetPresentBox", "{" + Base + R"(,"Platform":0})"),
        Case<ResponseGetPresentBox>("ResponseGetPresentBox", "{" + Res + "," + Stones + "}"),
        Case<RequestIsAvailablePresentBox>("RequestIsAvailablePresentBox", "{" + Base + "}"),
        Case<ResponseIsAvailablePresentBox>("ResponseIsAvailablePresentBox", "{" + Res + R"(,"Available":false})"),
        Case<RequestPlayResult>("RequestPlayResult",
                                "{" + Base + R"(,"DungeonId":0,"ResultFloor":0,"UseTurn":0,"Message":""})"),
        Case<ResponsePlayResult>("ResponsePlayResult", "{" + Res + R"(,"Ranking":-1})"),
        Case<RequestUpdateRank>("RequestUpdateRank", "{" + Base + R"(,"IncTotalRank":0,"TerevanRank":0})"),
        Case<RequestUploadDungeonScore>(
            "RequestUploadDungeonScore",
            "{" + Base +
                R"(,"DungeonId":0,"FloorNo":0,"IsClear":0,"UseTurn":0,"R":0,"G":0,"B":0,"WR":0,"WG":0,"WB":0,)"
                R"("AR":0,"AG":0,"AB":0,"WeaponId":-1,"ArmorId":-1,"RecordCleared":true})"),
        Case<ResponseUploadDungeonScore>(
            "ResponseUploadDungeonScore",
            "{" + Res + R"(,"NewRecord":false,"DungeonId":0,"RecordNo":0,"PreRecordNo":0,"Rankings":[]})"),
        Case<DungeonScoreRankingResponse>("DungeonScoreRankingResponse", R"({"Order":0,"Name":"","Self":false})"),
        Case<RequestGetRankingData>("RequestGetRankingData", "{" + Base + R"(,"Mode":0,"DungeonId":0})"),
        Case<ResponseGetRankingData>("ResponseGetRankingData", "{" + Res + R"(,"RankingDatas":[]})"),
        Case<RankingDataResponse>("RankingDataResponse",
                                  R"({"Order":0,"PlayerName":"","UseTurn":0,"R":0,"G":0,"B":0,"WR":0,"WG":0,"WB":0,)"
                                  R"("AR":0,"AG":0,"AB":0,"WeaponId":0,"ArmorId":0,"RankState":0,"Self":false})"),
        Case<RequestGetClearDungeonList>("RequestGetClearDungeonList", "{" + Base + "}"),
        Case<ResponseGetClearDungeonList>("ResponseGetClearDungeonList",
                                          "{" + Res + R"(,"DungeonList":[],"ExtraList":[],"NewDungeonId":0})"),
        Case<ClearedDungeonResponse>("ClearedDungeonResponse", R"({"DungeonId":0,"BestRecord":0})"),
    };
}

TEST(WireRecords, FieldOrderDefaultsAndUnknownKeysOverEveryRecord) {
    for (const RecordCase& c : AllRecords()) {
        SCOPED_TRACE(c.name);
        bool read = false;
        EXPECT_EQ(c.reread("{}", read), c.defaults) << "missing keys keep their defaults, base fields first";
        EXPECT_TRUE(read);
        EXPECT_EQ(c.reread(R"({"NotAField":5,"Nested":{"x":[1]}})", read), c.defaults) << "unknown keys are ignored";
        EXPECT_TRUE(read);
        EXPECT_EQ(c.reread(c.defaults, read), c.defaults) << "a record reads back as written";
        // The first two are not JSON, the third is JSON but not an object, and the last two hold
        // values of the wrong type under keys that some records have. Whether those two fail
        // depends on the record: SvJsonData has only TimeStamp, so the last text hits it, while
        // the one with ResCode holds nothing but unknown keys for it.
        for (const char* broken : {"", "not json", "[1,2]", R"({"ResCode":"zero","UniqueId":"x","ItemId":[]})",
                                   R"({"Items":5,"RankingDatas":5,"DungeonList":5,"TimeStamp":"t"})"}) {
            SCOPED_TRACE(broken);
            const std::string written = c.reread(broken, read);
            // A record with no field of the wrong type in the text still reads.
            if (!read) {
                // Equal to the defaults means that fields read before the bad one were not kept
                // either.
                EXPECT_EQ(written, c.defaults) << "a text that does not fit leaves the defaults";
            }
        }
    }
}

TEST(WireRecords, SixtyFourBitFieldsAndTheNextCodeKey) {
    // The two limits show that nothing is lost at the ends of the range. 9007199254740993 is 2^53
    // + 1, the first whole number a double cannot hold; a reader that went through double would
    // give 9007199254740992.
    for (const int64_t value : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                                int64_t{9007199254740993}, int64_t{20260101123456}}) {
        SCOPED_TRACE(value);
        RequestCheckVersion request;
        request.Version = value;
        RequestCheckVersion requestBack;
        // Version makes the whole trip through Write and Read, while BundleVer and TimeStamp below
        // come from texts built with std::to_string, so the reader is also checked apart from the
        // writer.
        ASSERT_TRUE(WireJson::Read(WireJson::Write(request), requestBack));
        EXPECT_EQ(requestBack.Version, value);
        ResponseLogin login;
        ASSERT_TRUE(WireJson::Read(R"({"ResCode":0,"BundleVer":)" + std::to_string(value) + "}", login));
        EXPECT_EQ(login.BundleVer, value);
        SvJsonData stamp;
        ASSERT_TRUE(WireJson::Read(R"({"TimeStamp":)" + std::to_string(value) + "}", stamp));
        EXPECT_EQ(stamp.TimeStamp, value);
    }
    ResponseLogin tooWide;
    // 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits; the text is refused
    // instead. ResCode stands before it with a valid 0 and still ends at -1, so a failed read
    // changes neither field.
    EXPECT_FALSE(WireJson::Read(R"({"ResCode":0,"UpdateVer":4294967296})", tooWide)) << "int fields are 32-bit";
    EXPECT_EQ(tooWide.ResCode, -1);

    // A true result only says that the text fitted: the row without ResCode reads well and leaves
    // -1, so a caller has to look at ResCode as well. In the last row a quoted number under
    // NextCode is enough to refuse the text, and the valid ResCode of 0 is not kept.
    const struct {
        const char* text;
        bool read;
        int resCode;
        bool hasNextCode;
    } replies[] = {
        {R"({"ResCode":0,"NextCode":77})", true, 0, true},
        {R"({"ResCode":0})", true, 0, false},
        {R"({"NextCode":77})", true, -1, true},
        {"<html>busy</html>", false, -1, false},
        {R"({"ResCode":0,"NextCode":"77"})", false, -1, false},
    };
    for (const auto& r : replies) {
        SCOPED_TRACE(r.text);
        ResponseStone reply;
        EXPECT_EQ(WireJson::Read(r.text, reply), r.read);
        EXPECT_EQ(reply.ResCode, r.resCode);
        EXPECT_EQ(reply.HasNextCode(), r.hasNextCode);
    }
}

TEST(WireRecords, TheDocumentSizeIsBounded) {
    // The text is well-formed and fits the record, so only its length can cause the refusal: the
    // Name value alone takes up MaxDocumentBytes, and the 23 characters around it push the text
    // over the limit.
    std::string big = R"({"ResCode":0,"Name":")" + std::string(WireJson::MaxDocumentBytes, 'x') + "\"}";
    ResponseLogin reply;
    EXPECT_FALSE(WireJson::Read(big, reply));
    EXPECT_EQ(reply.ResCode, -1);
    EXPECT_EQ(reply.Name, "");
}

TEST(WireRecords, RequestsAsTheGameFillsThem) {
    RequestGetRankingData ranking;
    ranking.UniqueId = 12;
    ranking.NextCode = 34;
    ranking.Mode = 1;
    ranking.DungeonId = 5;
    EXPECT_EQ(WireJson::Write(ranking), R"({"UniqueId":12,"NextCode":34,"Mode":1,"DungeonId":5})");

    RequestGetItem found;
    // The values go in by position: ItemId, CategoryId, SubCategoryId, Level, R, G, B. The first
    // entry therefore has SubCategoryId 1 and B 30, and the second has CategoryId 4. As they are
    // plain numbers, another member order would still compile and shift the values.
    found.Items = {{101, 0, 1, 2, 10, 20, 30}, {7, 4, 0, 0, 0, 0, 0}};
    RequestGetItem back;
    ASSERT_TRUE(WireJson::Read(WireJson::Write(found), back));
    ASSERT_EQ(back.Items.size(), 2u);
    EXPECT_EQ(back.Items[0].SubCategoryId, 1);
    EXPECT_EQ(back.Items[0].B, 30);
    EXPECT_EQ(back.Items[1].CategoryId, 4);

    ResponseGetRankingData rows;
    ASSERT_TRUE(WireJson::Read(
        R"({"ResCode":0,"NextCode":3,"RankingDatas":[{"Order":1,"PlayerName":"<color=red>名前</color>","Self":true},{}]})",
        rows));
    // An assert, because the checks below index both rows. The second row is an empty object and
    // still counts as an entry, with its fields at their defaults.
    ASSERT_EQ(rows.RankingDatas.size(), 2u);
    EXPECT_EQ(rows.RankingDatas[0].PlayerName, "<color=red>名前</color>");
    EXPECT_TRUE(rows.RankingDatas[0].Self);
    EXPECT_EQ(rows.RankingDatas[1].WeaponId, 0);
}

}  // namespace
