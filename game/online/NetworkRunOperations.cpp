// The end-of-run reports and the run's item stock: lost items, found items,
// collected stones, the score and the rank, and the continue's payment.
#include <algorithm>
#include <utility>

#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MoneyJsonData.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ServerDefine.h"
#include "game/online/wire/WireJson.h"

namespace {
using Category = ServerDefine::ItemCategoryId;

// Anything but Category::Item counts as a stone, so a category added later lands on the stone side
// of every split below.
bool IsStone(Category category) { return category != Category::Item; }
}  // namespace

// Bring marks what the player carried into the run. FinishDungeon sends only the items without it
// as found, while stones are gathered there whatever the flag says.
void NetworkSystem::AddBringItem(const ItemJsonData& itemData, bool bring, int multiId, int strong, int r, int g,
                                 int b) {
    auto item = std::make_shared<ItemStock::Item>();
    item->Bring = bring;
    item->ItemId = itemData.Id;
    item->CategoryId = Category::Item;
    // A stone worth several colours counts as the last of R, G, B, rainbow.
    if (const auto* stone = dynamic_cast<const StoneJsonData*>(&itemData)) {
        // The tests are not exclusive, and a later match overwrites an earlier one. With StoneR 1
        // and StoneB 2 the category ends as StoneB, and FinishDungeon then counts only the 2.
        if (stone->StoneR > 0) item->CategoryId = Category::StoneR;
        if (stone->StoneG > 0) item->CategoryId = Category::StoneG;
        if (stone->StoneB > 0) item->CategoryId = Category::StoneB;
        if (stone->StoneVezudov > 0) item->CategoryId = Category::StoneVezudov;
    }
    item->SubCategoryId = ItemDatabase::GetSubCategoryId(&itemData);
    item->MultiId = multiId;
    item->Strong = strong;
    item->R = r;
    item->G = g;
    item->B = b;
    _itemStock.Add(std::move(item));
}

// Dropping the snapshot along with the stock makes the next FinishDungeon a new run end and leaves
// SendPendingRunEnd no items to send. A pending score or rank stays.
void NetworkSystem::ClearBringItem() {
    _itemStock.Clear();
    _unfinishedStock.reset();
}

void NetworkSystem::BackupItemStock() {
    _itemStockBackup.clear();
    for (const auto& item : _itemStock.Stock())
        if (!IsStone(item->CategoryId)) _itemStockBackup.push_back(item);
}

// Items leave the stock only after the service has accepted the report, so a failure keeps them
// for the next try. The result starts as false and only the callback changes it, so a request
// whose callback never comes counts as failed.
platform::Routine NetworkSystem::ItemLost(OnUseItem onComplete) {
    std::vector<std::shared_ptr<ItemStock::Item>> lost;
    RequestUseItem request;
    for (const auto& item : _itemStock.Stock()) {
        if (IsStone(item->CategoryId) || !item->Delete) continue;
        lost.push_back(item);
        request.Items.push_back({item->ItemId, item->MultiId});
    }
    // Sent also when nothing was lost.
    bool success = false;
    co_yield UseItem(std::move(request), nullptr, [&success](bool ok) { success = ok; });
    if (success) {
        // Walks the separate list, because removing while looping over the stock itself would
        // change the container being read.
        for (const auto& item : lost) _itemStock.Remove(item, true);
        if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->Save();
    }
    if (onComplete) onComplete(success);
}

// Sends three reports in order: lost items, found items, stones. Each accepted report takes its
// items out of the stock, and the first failure ends the routine. If only the stones fail, the
// retry sends empty lost and found lists and then the same stones.
platform::Routine NetworkSystem::FinishDungeon(OnGetItem onComplete) {
    // A stock just as a failed end left it: the same run's end once more.
    const bool retry = _unfinishedStock && *_unfinishedStock == _itemStock.Stock();
    // Kept in a member because UploadDungeonScore and UpdateRank run after this routine and need
    // to know whether they belong to a retried end.
    _endRetry = retry;
    // A new run may end with the very same score or rank as the last one, so what was sent before
    // must be forgotten here.
    if (!retry) {
        _backupTaken = false;
        _sentScore.reset();
        _sentRank.reset();
    }
    // Taken at each failed exit, after the removals already made, so it equals the stock as the
    // next call finds it. Changing the stock in between turns that call into a new run end.
    const auto unfinished = [this] { _unfinishedStock = _itemStock.Stock(); };

    bool success = false;
    co_yield ItemLost([&success](bool ok) { success = ok; });
    if (!success) {
        unfinished();
        if (onComplete) onComplete(false);
        co_return;
    }
    // Once per run end: a retry keeps the items an earlier try had reported.
    if (!_backupTaken) {
        // The place matters: lost items are already gone and found items are not yet removed, so
        // the backup holds the surviving brought items and the found ones.
        BackupItemStock();
        _backupTaken = true;
    }

    std::vector<std::shared_ptr<ItemStock::Item>> found;
    RequestGetItem items;
    for (const auto& item : _itemStock.Stock()) {
        if (IsStone(item->CategoryId) || item->Bring) continue;
        found.push_back(item);
        ItemStruct row;
        row.ItemId = item->ItemId;
        row.CategoryId = static_cast<int>(item->CategoryId);
        row.SubCategoryId = static_cast<int>(item->SubCategoryId);
        row.Level = item->Strong;
        row.R = item->R;
        row.G = item->G;
        row.B = item->B;
        items.Items.push_back(row);
    }
    success = false;
    co_yield GetItem(std::move(items), nullptr, [&success](bool ok) { success = ok; });
    if (!success) {
        unfinished();
        if (onComplete) onComplete(false);
        co_return;
    }
    // Done before the stones are sent, so a failure there cannot make a retry report these items a
    // second time.
    for (const auto& item : found) _itemStock.Remove(item, false);

    RequestStone stones;
    stones.Platform = ServerDefine::GetPlatform();
    MasterData* master = MasterData::Instance();
    std::vector<std::shared_ptr<ItemStock::Item>> collected;
    for (const auto& item : _itemStock.Stock()) {
        if (!IsStone(item->CategoryId)) continue;
        collected.push_back(item);
        // The stock item holds only an id and a category, so the amount has to come from the
        // master data.
        std::shared_ptr<ItemJsonData> record = master ? master->ItemDatabase().Find(item->ItemId) : nullptr;
        const auto* stone = dynamic_cast<const StoneJsonData*>(record.get());
        if (!stone) continue;
        // Adds up the one colour that matches the category. Three StoneR items worth 2 each become
        // a single StoneR of 6 in the request.
        switch (item->CategoryId) {
            case Category::StoneR: stones.StoneR += stone->StoneR; break;
            case Category::StoneG: stones.StoneG += stone->StoneG; break;
            case Category::StoneB: stones.StoneB += stone->StoneB; break;
            // Stones found in a dungeon are free stones.
            case Category::StoneVezudov: stones.StoneVezudovFree += stone->StoneVezudov; break;
            default: break;
        }
    }
    success = false;
    co_yield GetStone(std::move(stones), nullptr, [&success](bool ok) { success = ok; });
    if (success) {
        for (const auto& item : collected) _itemStock.Remove(item, false);
        // The score and rank of this end may still follow; a later
        // FinishDungeon begins another run's end.
        _unfinishedStock.reset();
    } else {
        unfinished();
    }
    if (onComplete) onComplete(success);
}

platform::Routine NetworkSystem::UploadDungeonScore(RequestUploadDungeonScore request,
                                                    OnUploadDungeonScore onComplete) {
    // A retried run end sends a score already accepted no second time.
    const std::string sent = WireJson::Write(request);
    // Compares the whole request as text, so a change in any written field sends it again. Outside
    // a retry an equal score is still sent, and a skipped one leaves DungeonScore as it was.
    if (_endRetry && _sentScore == sent) {
        if (onComplete) onComplete(true);
        co_return;
    }
    if (_isLocalServer) {
        DungeonScore = _localSv.UploadDungeonScore(request);
        if (DungeonScore) _sentScore = sent;
        if (onComplete) onComplete(DungeonScore != nullptr);
        co_return;
    }
    // None after a failed upload, the transport's too (its callback never comes).
    DungeonScore.reset();
    // Copied before the request is moved away and before any reply. If the callback never comes or
    // reports a refusal, the score is still here for SendPendingRunEnd.
    _pendingScore = request;
    co_yield Call<RequestUploadDungeonScore, ResponseUploadDungeonScore>(
        std::move(request), &SocialSv::UploadDungeonScore, FailNetworkRoutine(), CodeRule::AnyReply,
        [&](bool success, std::shared_ptr<ResponseUploadDungeonScore> reply) {
            // A refusal is kept too.
            DungeonScore = std::move(reply);
            if (success) {
                _sentScore = sent;
                _pendingScore.reset();
            }
            if (onComplete) onComplete(success);
        });
}

// Follows the same pattern as the score: skip an accepted repeat, keep a pending copy, and clear
// it on success. No error routine is passed here, unlike the score's FailNetworkRoutine.
platform::Routine NetworkSystem::UpdateRank(RequestUpdateRank request, OnUpdateRank onComplete) {
    const std::string sent = WireJson::Write(request);
    if (_endRetry && _sentRank == sent) {
        if (onComplete) onComplete(true);
        co_return;
    }
    if (_isLocalServer) {
        const bool saved = _localSv.UpdateRank(request);
        if (saved) _sentRank = sent;
        if (onComplete) onComplete(saved);
        co_return;
    }
    _pendingRank = request;
    co_yield Call<RequestUpdateRank, ResponseBase>(std::move(request), &SocialSv::UpdateRank, nullptr,
                                                   CodeRule::SuccessOnly, [&](bool success, std::shared_ptr<ResponseBase>) {
                                                       if (success) {
                                                           _sentRank = sent;
                                                           _pendingRank.reset();
                                                       }
                                                       if (onComplete) onComplete(success);
                                                   });
}

// Opens a bracket that CommitLocalRunEnd closes: saves are held and the stock is remembered, so
// the whole end is kept or undone together. Online, or without a save system, it does nothing.
void NetworkSystem::BeginLocalRunEnd() {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (!_isLocalServer || save == nullptr) return;
    save->HoldSaves();
    _localRunEndStock = _itemStock.Stock();
}

bool NetworkSystem::CommitLocalRunEnd() {
    if (!_localRunEndStock) return true;
    // Emptying the member first ends the bracket on every path, so a second commit finds nothing
    // to do and returns true.
    auto before = std::exchange(_localRunEndStock, std::nullopt);
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (save == nullptr || save->ReleaseSaves()) return true;
    // Nothing of this end was kept: the tables and the stock as they were, so a retry sends it all again.
    _localSv.Load();
    _itemStock.Clear();
    for (const auto& item : *before) _itemStock.Add(item);
    return false;
}

// Each report goes only once the one before it has been accepted, so a failed item report also
// holds back the score and the rank.
platform::Routine NetworkSystem::SendPendingRunEnd() {
    if (_isLocalServer) co_return;
    // In the run scene's order; a report that fails again stays for the next time.
    if (_unfinishedStock) {
        bool finished = false;
        co_yield FinishDungeon([&finished](bool ok) { finished = ok; });
        if (!finished) co_return;
    }
    if (_pendingScore) {
        // A copy, because the callback resets the member while this routine may still be using the
        // request.
        const RequestUploadDungeonScore score = *_pendingScore;
        co_yield Call<RequestUploadDungeonScore, ResponseUploadDungeonScore>(
            score, &SocialSv::UploadDungeonScore, nullptr, CodeRule::AnyReply,
            [&](bool success, std::shared_ptr<ResponseUploadDungeonScore>) {
                if (!success) return;
                // Recorded as in UploadDungeonScore, so a retried run end that uploads the same
                // score skips it.
                _sentScore = WireJson::Write(score);
                _pendingScore.reset();
            });
        // Still set means the score was refused or no reply came, and the rank waits with it.
        if (_pendingScore) co_return;
    }
    if (_pendingRank) {
        const RequestUpdateRank rank = *_pendingRank;
        co_yield Call<RequestUpdateRank, ResponseBase>(rank, &SocialSv::UpdateRank, nullptr, CodeRule::SuccessOnly,
                                                       [&](bool success, std::shared_ptr<ResponseBase>) {
                                                           if (!success) return;
                                                           _sentRank = WireJson::Write(rank);
                                                           _pendingRank.reset();
                                                       });
    }
}

// Spends free stones first and takes the rest from StoneVezudov. With a cost of 5, 3 free stones
// give 3 free and 2 other, while 8 free give 5 and 0. Whether the player holds that remainder is
// not checked here.
RequestStone NetworkSystem::ContinuePayment(const ResponseGetPlayerData& player, int cost) {
    RequestStone request;
    request.Platform = ServerDefine::GetPlatform();
    // A negative balance counts as none. Otherwise -2 free stones at a cost of 5 would ask for 7
    // of the others.
    const int freeStones = std::max(0, player.StoneVezudovFree);
    if (freeStones < cost) {
        request.StoneVezudovFree = freeStones;
        request.StoneVezudov = cost - freeStones;
    } else {
        request.StoneVezudovFree = cost;
        request.StoneVezudov = 0;
    }
    return request;
}
