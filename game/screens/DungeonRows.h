#pragma once
// The rows of a dungeon list as the stage selection and the ranking list
// both show them: the dungeons a tab lists, newest first, each with its
// number, new mark, best record and floor colours. The screen makes the row
// and gives it the rest (its name and what a tap does).
#include <memory>
#include <string>
#include <vector>

#include "game/data/DungeonJsonData.h"
#include "game/data/MasterDataUtil.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/screens/DungeonSelectUtil.h"

namespace DungeonRows {

// Extra dungeons follow the thirty story dungeons in the master list.
inline constexpr int ExtraNumberOffset = 30;

// make() gives a new row or none (then the list ends there);
// finish(row, dungeon) completes it.
template <class Row, class Make, class Finish>
std::vector<Row*> Build(const ResponseGetClearDungeonList& clear,
                        const std::vector<std::shared_ptr<DungeonJsonData>>& dungeons, bool extra, Make make,
                        Finish finish) {
    std::vector<Row*> rows;
    for (const int i : DungeonSelectUtil::Listed(clear, dungeons, extra)) {
        const std::shared_ptr<DungeonJsonData>& dungeon = dungeons[static_cast<size_t>(i)];
        const int id = dungeon->Id;
        Row* row = make();
        if (row == nullptr) break;
        rows.push_back(row);
        if (row->NewLabel)
            row->NewLabel->gameObject()->SetActive(!extra && id == clear.NewDungeonId &&
                                                   !DungeonSelectUtil::IsView(clear, id));
        if (row->LayerCountText) row->LayerCountText->SetText(std::to_string(extra ? i - ExtraNumberOffset : i));
        if (row->BestRecord)
            row->BestRecord->SetText(extra ? DungeonSelectUtil::GetBestRecordExtra(clear, id)
                                           : DungeonSelectUtil::GetBestRecord(clear, id));
        row->SetColor(MasterDataUtil::CalcDungeonColor(*dungeon));
        finish(*row, dungeon);
    }
    return rows;
}

}  // namespace DungeonRows
