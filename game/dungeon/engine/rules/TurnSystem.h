#pragma once
// Whether the player may start a turn, and the turns used in the run: the
// uploaded score and the stamp of every message-log line. The count is never
// reset within a run.
class TurnSystem {
public:
    bool IsUseTurn() const { return _useTurn; }
    bool IsPermissionTurn() const { return _permissionTurn; }
    int UseTurnCount = 0;

    // The player committed a turn.
    void UseTurn() {
        ++UseTurnCount;
        _useTurn = true;
        _permissionTurn = false;
    }
    // The price of a revival.
    void PhoenixUseTurn();
    // Every character of the turn has acted.
    void Reset() {
        _useTurn = false;
        _permissionTurn = true;
    }

private:
    bool _useTurn = false;
    bool _permissionTurn = true;
};
