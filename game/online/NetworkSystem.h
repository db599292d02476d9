#pragma once
// The facade of every server operation. What exists so far is the player
// data that the home music reads; the requests, the local server and the
// login come with the online services.
#include "game/core/SingletonBehaviour.h"

// The player-data reply kept by the network system.
class ResponseGetPlayerData {
public:
    // The player's world-tree rank.
    int TerevanRank = 0;
};

class NetworkSystem : public SingletonBehaviour<NetworkSystem> {
public:
    ResponseGetPlayerData PlayerData;
};
