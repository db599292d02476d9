#pragma once
#include <cstddef>
#include <vector>

// One search node per cell. Disable marks a cell that is not walkable; it
// survives every reset.
class PathNode {
public:
    enum class NodeStatus { None = 0, Open = 1, Close = 2, Disable = 3 };

    void Reset() {
        if (Status != NodeStatus::Disable) Status = NodeStatus::None;
        Cost = 0;
        HulicCost = 0;
        Score = 0;
        ParentNode = nullptr;
    }

    NodeStatus Status = NodeStatus::None;
    int Cost = 0;
    int HulicCost = 0;
    int Score = 0;
    int X = -1;
    int Y = -1;
    PathNode* ParentNode = nullptr;
};

// The nodes of a whole floor, indexed [x, y]. Callers stay inside the grid.
class PathNodeMap {
public:
    PathNodeMap(int width, int height) : _width(width < 0 ? 0 : width), _height(height < 0 ? 0 : height) {
        Nodes.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    PathNode& GetNode(int x, int y) {
        return Nodes[static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y)];
    }
    bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    void Reset() {
        for (PathNode& node : Nodes) node.Reset();
        _touched.clear();
    }
    // Resets only the nodes opened since the last reset: the same state as a
    // full Reset, in time proportional to the last search.
    void ResetTouched() {
        for (PathNode* node : _touched) node->Reset();
        _touched.clear();
    }
    void Touch(PathNode& node) { _touched.push_back(&node); }

    std::vector<PathNode> Nodes;

private:
    int _width;
    int _height;
    std::vector<PathNode*> _touched;
};
