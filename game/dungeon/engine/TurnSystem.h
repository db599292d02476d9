#pragma once
// The turn order of a dungeon run. What exists so far is the count of turns
// spent, which the message log writes as its turn headers.
class TurnSystem {
public:
    int UseTurnCount() const { return _useTurnCount; }

protected:
    int _useTurnCount = 0;
};
