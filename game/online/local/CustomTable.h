#pragma once
// A table of rows kept in memory by the local server, in insertion order.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// Base of every row of a local table.
class CustomRecord {};

template <class Record>
class CustomTable {
    static_assert(std::is_base_of_v<CustomRecord, Record>);

public:
    void Add(const Record& record) { _records.push_back(record); }
    // An index outside 0..Count()-1 is a caller's mistake: it throws
    // std::out_of_range rather than reading past the rows.
    const Record& Get(int index) const { return _records.at(Checked(index)); }
    Record& Get(int index) { return _records.at(Checked(index)); }
    // Later rows move up by one.
    void Remove(int index) { _records.erase(_records.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }
    int Count() const { return static_cast<int>(_records.size()); }
    void Clear() { _records.clear(); }

private:
    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("table row " + std::to_string(index) + " of " + std::to_string(Count()));
        return static_cast<std::size_t>(index);
    }

    std::vector<Record> _records;
};
