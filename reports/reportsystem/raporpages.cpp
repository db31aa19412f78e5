/*
 * Owns the result pages and frees each in a fixed order. AddPage takes over the raw pointers it is
 * given, and both Reset and the destructor empty the list through FreeItem. A position out of
 * range is ignored by FreeItem and gives nullptr on lookup.
 */
#include "reports/reportsystem/raporpages.h"

#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbchart.h"
#include "platform/ui/pivotgrid.h"

namespace zd {

void TFDQueryList::Reset()
{
    for (TQuery* q : FItems) {
        q->Close();
        delete q;
    }
    FItems.clear();
}

TRaporPage& TRaporPageList::AddPage(const QString& Filter, PCommand PCmd, TQuery* Q, TcxGrid* G, TcxPivotGrid* P,
                                    TDBChart* C)
{
    auto page = std::make_unique<TRaporPage>();
    page->F = Filter;
    page->PCmd = PCmd;
    page->Q = Q;
    page->G = G;
    page->P = P;
    page->C = C;
    if (C)
        page->QL = std::make_unique<TFDQueryList>();
    FItems.push_back(std::move(page));
    // Pages are held by pointer, so this reference survives later growth of the vector and ends
    // with FreeItem.
    return *FItems.back();
}

void TRaporPageList::FreeItem(int I)
{
    if (I < 0 || I >= Count())
        return;
    // Taken out of the list first, so a lookup made while the views go no longer finds this page.
    std::unique_ptr<TRaporPage> page = std::move(FItems[size_t(I)]);
    FItems.erase(FItems.begin() + I);
    // The views first: they still read the queries while they go.
    delete page->G;
    delete page->P;
    delete page->C;
    page->QL.reset();
    delete page->Q;
}

void TRaporPageList::Reset()
{
    while (Count() > 0)
        FreeItem(Count() - 1);
}

TRaporPage* TRaporPageList::operator[](int i) const
{
    return i >= 0 && i < Count() ? FItems[size_t(i)].get() : nullptr;
}

}  // namespace zd
