/*
 * Holds a rectangle of cells by its first and last column and row.
 */
#pragma once

// An inclusive rectangle of cells.
class MapArea {
public:
    MapArea() = default;
    MapArea(int x, int y, int xMax, int yMax) { SetArea(x, y, xMax, yMax); }

    int X() const { return _x; }
    int Y() const { return _y; }
    int xMax() const { return _xMax; }
    int yMax() const { return _yMax; }
    // Both ends count: x 2 to xMax 5 is 4 wide, and a default area is 1 by 1.
    int Width() const { return _xMax - _x + 1; }
    int Height() const { return _yMax - _y + 1; }

    void SetArea(int x, int y, int xMax, int yMax) {
        _x = x;
        _y = y;
        _xMax = xMax;
        _yMax = yMax;
    }
    // Moves both corners alike, so the size stays.
    void SetOffset(int dx, int dy) {
        _x += dx;
        _xMax += dx;
        _y += dy;
        _yMax += dy;
    }

private:
    int _x = 0;
    int _y = 0;
    int _xMax = 0;
    int _yMax = 0;
};
