// Nodes that call a tree their behaviour no longer has. Loading one tree reports each at once; a scan
// over many trees gathers them and reports them all in one alert at its end.
#pragma once

#include <cstdint>
#include <vector>

// While one lives, lost ids are gathered instead of alerted (the newest scan gathers when scans nest).
class LostTreeIdScan {
public:
    LostTreeIdScan();
    // Reports what is still gathered.
    ~LostTreeIdScan();
    LostTreeIdScan(const LostTreeIdScan&) = delete;
    LostTreeIdScan& operator=(const LostTreeIdScan&) = delete;

    // One alert naming every id gathered so far (each once, in the order met); nothing when none.
    void Report();
    const std::vector<int16_t>& Ids() const { return mIds; }

private:
    friend void ReportLostTreeId(int16_t treeId);

    std::vector<int16_t> mIds;
    LostTreeIdScan* mOuter;
};

// A node calls `treeId`, which is gone: the current scan gathers it; without one it is alerted now.
void ReportLostTreeId(int16_t treeId);
