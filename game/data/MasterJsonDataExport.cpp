/*
 * Holds the one instantiation of the JSON reader for the root document.
 */
#include "game/data/MasterJsonDataExport.h"

QM_RECORD_TREE_DEFINITIONS(MasterJsonDataExport)

template std::optional<MasterJsonDataExport> Norvik::JsonSerializer::Deserialize<MasterJsonDataExport>(
    platform::ByteView bytes);
