/*
 * Holds the root's record definitions and the single explicit instantiation of its
 * DeserializeWithin.
 */
#include "game/data/MasterJsonDataExport.h"

QM_RECORD_TREE_DEFINITIONS(MasterJsonDataExport)

template std::optional<MasterJsonDataExport> Norvik::JsonSerializer::DeserializeWithin<MasterJsonDataExport>(
    platform::ByteView bytes, std::size_t readable);
