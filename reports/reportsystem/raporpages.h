#pragma once

#include "framework/commands/commander.h"

#include <QString>
#include <memory>
#include <vector>

namespace zd {

class TDBChart;
class TQuery;
class TcxGrid;
class TcxPivotGrid;

// The queries of a chart's series; they close and go with the list.
class TFDQueryList {
public:
    TFDQueryList() = default;
    ~TFDQueryList() { Reset(); }
    TFDQueryList(const TFDQueryList&) = delete;
    TFDQueryList& operator=(const TFDQueryList&) = delete;

    void Add(TQuery* q) { FItems.push_back(q); }
    int Count() const { return int(FItems.size()); }
    void Reset();

private:
    std::vector<TQuery*> FItems;
};

// One result page: its query, the view showing it (grid, pivot grid or chart), the report
// command whose script made it and the filter the script gave. The page owns all of them;
// its widgets sit on its tab, so freeing them closes the tab too.
struct TRaporPage {
    TQuery* Q = nullptr;
    TcxGrid* G = nullptr;
    TcxPivotGrid* P = nullptr;
    TDBChart* C = nullptr;
    PCommand PCmd = nullptr;
    QString F;
    std::unique_ptr<TFDQueryList> QL;  // chart pages only
};

// The pages in tab order: item i belongs to tab i.
class TRaporPageList {
public:
    TRaporPageList() = default;
    ~TRaporPageList() { Reset(); }
    TRaporPageList(const TRaporPageList&) = delete;
    TRaporPageList& operator=(const TRaporPageList&) = delete;

    TRaporPage& AddPage(const QString& Filter, PCommand PCmd, TQuery* Q, TcxGrid* G, TcxPivotGrid* P, TDBChart* C);
    void FreeItem(int I);
    // Frees every page, the last first.
    void Reset();
    int Count() const { return int(FItems.size()); }
    TRaporPage* operator[](int i) const;

private:
    std::vector<std::unique_ptr<TRaporPage>> FItems;
};

}  // namespace zd
