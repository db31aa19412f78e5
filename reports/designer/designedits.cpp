/*
 * Turns changes to the layout into pairs of functions for DesignDocument::Edit. Layout items are
 * owned by unique_ptr, so a removal moves the pointer into a holder shared by both functions of
 * the command, and undo moves it back. The item keeps its address throughout, which is why older
 * commands on the stack can go on using raw pointers to it. Positions and old values are read
 * before Edit is called, because Edit applies the change at once. Aligned stands apart: it only
 * computes rectangles, in the form SetRects takes.
 */
#include "reports/designer/designedits.h"

#include <algorithm>

namespace zd::edits {

namespace {

// An item out of its owner between its removal and the undo that puts it back.
template <class T> using Held = std::shared_ptr<std::unique_ptr<T>>;

// Gives -1 when the item is not in the list; callers that may meet this must test it before
// passing the index to TakeAt.
template <class T> int IndexIn(const std::vector<std::unique_ptr<T>>& items, const T* item)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

// The index must be valid. The pointer is moved out first, so erase removes an empty slot and does
// not destroy the item.
template <class T> std::unique_ptr<T> TakeAt(std::vector<std::unique_ptr<T>>& items, int index)
{
    std::unique_ptr<T> item = std::move(items[index]);
    items.erase(items.begin() + index);
    return item;
}

template <class T> void PutAt(std::vector<std::unique_ptr<T>>& items, int index, std::unique_ptr<T> item)
{
    // The index is clamped, so 5 in a list of three items appends at 3, and an index equal to the
    // size is a plain append.
    items.insert(items.begin() + std::clamp(index, 0, static_cast<int>(items.size())), std::move(item));
}

// Insertion and removal are one edit read both ways.
template <class T> void Place(DesignDocument& doc, const QString& text, std::vector<std::unique_ptr<T>>& items, int index,
                              Held<T> held, bool insert)
{
    // Read before the edit is pushed: `put` empties the holder, and `take` needs the address to
    // find the item again wherever it then stands.
    T* raw = held->get();
    // The holder is a shared_ptr because std::function needs copyable captures and both functions
    // must see the same slot. The list is captured by reference, so its owner has to stay at the
    // same address as long as the command lives.
    auto put = [&items, index, held] { PutAt(items, index, std::move(*held)); };
    auto take = [&items, raw, held] { *held = TakeAt(items, IndexIn(items, raw)); };
    if (insert)
        doc.Edit(text, put, take);
    else
        doc.Edit(text, take, put);
}

// Gives the page edits the report's own list to change, as a reference, because their commands
// keep it for undo and redo.
std::vector<std::unique_ptr<ReportPage>>& PagesOf(TReport& report)
{
    return const_cast<std::vector<std::unique_ptr<ReportPage>>&>(report.Pages());
}

} // namespace

void InsertObject(DesignDocument& doc, ReportBand& band, std::unique_ptr<ReportObject> object)
{
    // The end of the list is the front of the band, so a new object is drawn over the others.
    const int index = static_cast<int>(band.objects.size());
    Place(doc, QStringLiteral("Nesne Ekle"), band.objects, index, std::make_shared<std::unique_ptr<ReportObject>>(std::move(object)), true);
}

void RemoveObjects(DesignDocument& doc, const QList<ReportObject*>& objects)
{
    doc.BeginMacro(QStringLiteral("Sil"));
    for (ReportObject* object : objects) {
        // Looked up anew for each object, after the earlier ones are gone. An object listed twice
        // has no band the second time and is skipped.
        ReportBand* band = BandOf(doc.Report(), object);
        if (!band)
            continue;
        // The index counts only what is still there. With A, B, C and a removal of A then B, both
        // are recorded at 0; undo runs backwards, puts B at 0, then A at 0, and gives A, B, C
        // again.
        const int index = IndexIn(band->objects, static_cast<const ReportObject*>(object));
        auto slot = std::make_shared<std::unique_ptr<ReportObject>>();
        doc.Edit(QStringLiteral("Sil"),
                 [band, object, slot] { *slot = TakeAt(band->objects, IndexIn(band->objects, static_cast<const ReportObject*>(object))); },
                 [band, index, slot] { PutAt(band->objects, index, std::move(*slot)); });
    }
    doc.EndMacro();
}

void SetRects(DesignDocument& doc, const QString& text, const QList<std::pair<ReportObject*, QRectF>>& rects)
{
    // The old rectangles have to be collected before Edit, which moves the objects at once.
    QList<std::pair<ReportObject*, QRectF>> before;
    for (const auto& [object, rect] : rects)
        before << std::pair{object, object->Rect()};
    auto apply = [](const QList<std::pair<ReportObject*, QRectF>>& list) {
        for (const auto& [object, rect] : list)
            object->SetRect(rect.left(), rect.top(), rect.width(), rect.height());
    };
    doc.Edit(text, [apply, rects] { apply(rects); }, [apply, before] { apply(before); });
}

void Restack(DesignDocument& doc, const QList<ReportObject*>& objects, bool toFront)
{
    // The first object decides the band; selected objects in other bands are left as they are.
    ReportBand* band = objects.isEmpty() ? nullptr : BandOf(doc.Report(), objects.first());
    if (!band)
        return;
    // `moved` is filled in band order, not selection order. With A, B, C, D and a selection of D
    // and B, to front gives A, C, B, D and to back gives B, D, A, C.
    QList<ReportObject*> before, moved, rest;
    for (const auto& o : band->objects) {
        before << o.get();
        (objects.contains(o.get()) ? moved : rest) << o.get();
    }
    const QList<ReportObject*> after = toFront ? rest + moved : moved + rest;
    // The list must name exactly the objects in the band. One that is missing would stay in
    // band->objects and be destroyed by the assignment, and one that is not there would give
    // TakeAt an index of -1. Undo and redo keep to this because they run against the same set of
    // objects.
    auto order = [band](const QList<ReportObject*>& list) {
        std::vector<std::unique_ptr<ReportObject>> sorted;
        for (ReportObject* o : list)
            sorted.push_back(TakeAt(band->objects, IndexIn(band->objects, static_cast<const ReportObject*>(o))));
        band->objects = std::move(sorted);
    };
    doc.Edit(toFront ? QStringLiteral("Öne Getir") : QStringLiteral("Arkaya Gönder"), [order, after] { order(after); },
             [order, before] { order(before); });
}

void InsertBand(DesignDocument& doc, ReportPage& page, int index, std::unique_ptr<ReportBand> band)
{
    // `index` may lie outside the list, as PutAt clamps it; undo finds the band by address.
    Place(doc, QStringLiteral("Bant Ekle"), page.bands, index, std::make_shared<std::unique_ptr<ReportBand>>(std::move(band)), true);
}

void RemoveBand(DesignDocument& doc, ReportPage& page, ReportBand* band)
{
    // Read before the removal, as undo needs the old place. A band that is not on this page leaves
    // the undo stack untouched.
    const int index = IndexIn(page.bands, static_cast<const ReportBand*>(band));
    if (index < 0)
        return;
    // The band is held together with the objects in it, so pointers to them in older commands
    // remain valid.
    auto held = std::make_shared<std::unique_ptr<ReportBand>>();
    ReportPage* owner = &page;
    doc.Edit(QStringLiteral("Bant Sil"), [owner, band, held] { *held = TakeAt(owner->bands, IndexIn(owner->bands, static_cast<const ReportBand*>(band))); },
             [owner, index, held] { PutAt(owner->bands, index, std::move(*held)); });
}

void MoveBand(DesignDocument& doc, ReportPage& page, ReportBand* band, int step)
{
    const int from = IndexIn(page.bands, static_cast<const ReportBand*>(band));
    // The band changes places with the one `step` away, so from 2 with a step of -1 swaps 1 and 2.
    // A target before the first or after the last band does nothing.
    const int to = from + step;
    if (from < 0 || to < 0 || to >= static_cast<int>(page.bands.size()))
        return;
    ReportPage* owner = &page;
    // A swap is its own inverse, so it serves for both redo and undo. The fixed indexes hold
    // because the stack brings the list back to the same order before either runs.
    auto swap = [owner, from, to] { std::swap(owner->bands[from], owner->bands[to]); };
    doc.Edit(step < 0 ? QStringLiteral("Bandı Yukarı Taşı") : QStringLiteral("Bandı Aşağı Taşı"), swap, swap);
}

void InsertPage(DesignDocument& doc, std::unique_ptr<ReportPage> page)
{
    auto& pages = PagesOf(doc.Report());
    // The page goes after the existing ones.
    Place(doc, QStringLiteral("Sayfa Ekle"), pages, static_cast<int>(pages.size()), std::make_shared<std::unique_ptr<ReportPage>>(std::move(page)), true);
}

void RemovePage(DesignDocument& doc, ReportPage* page)
{
    auto& pages = PagesOf(doc.Report());
    const int index = IndexIn(pages, static_cast<const ReportPage*>(page));
    if (index < 0)
        return;
    auto held = std::make_shared<std::unique_ptr<ReportPage>>();
    // Redo searches for the page again by address, while undo uses the index noted before the
    // removal.
    doc.Edit(QStringLiteral("Sayfa Sil"), [&pages, page, held] { *held = TakeAt(pages, IndexIn(pages, static_cast<const ReportPage*>(page))); },
             [&pages, index, held] { PutAt(pages, index, std::move(*held)); });
}

void InsertDataset(DesignDocument& doc, std::unique_ptr<ReportDataset> dataset)
{
    TReport& report = doc.Report();
    // Taken before the pointer moves into the holder, since undo asks the report for the dataset
    // by address.
    ReportDataset* raw = dataset.get();
    auto held = std::make_shared<std::unique_ptr<ReportDataset>>(std::move(dataset));
    const int index = static_cast<int>(report.Datasets().size());
    // Datasets go in and out through the report's own methods and not through its list, unlike
    // bands and pages.
    doc.Edit(QStringLiteral("Veri Kümesi Ekle"), [&report, held, index] { report.InsertDataset(std::move(*held), index); },
             [&report, held, raw] { *held = report.TakeDataset(raw); });
}

void RemoveDataset(DesignDocument& doc, ReportDataset* dataset)
{
    TReport& report = doc.Report();
    const int index = static_cast<int>(report.Datasets().indexOf(dataset));
    if (index < 0)
        return;
    auto held = std::make_shared<std::unique_ptr<ReportDataset>>();
    doc.Edit(QStringLiteral("Veri Kümesi Sil"), [&report, held, dataset] { *held = report.TakeDataset(dataset); },
             [&report, held, index, dataset] {
                 // When TakeDataset gave nothing back there is no owner to return, so the dataset
                 // is listed again by its raw pointer and must be kept alive elsewhere.
                 if (*held)
                     report.InsertDataset(std::move(*held), index);
                 else
                     report.AddDataset(dataset);
             });
}

void SetValue(DesignDocument& doc, const QString& text, std::function<void(const QVariant&)> set, const QVariant& before,
              const QVariant& after)
{
    // `before` has to be the value from before this call, and `set` must work whenever undo or
    // redo runs, not only now.
    doc.Edit(text, [set, after] { set(after); }, [set, before] { set(before); });
}

} // namespace zd::edits

namespace zd {

// Changes nothing itself; the result is meant for SetRects. Fewer than two objects give an empty
// list, which also keeps the division for the gap away from zero.
QList<std::pair<ReportObject*, QRectF>> Aligned(const QList<ReportObject*>& objects, Alignment alignment)
{
    QList<std::pair<ReportObject*, QRectF>> result;
    if (objects.size() < 2)
        return result;
    const QRectF ref = objects.first()->Rect();
    QList<ReportObject*> ordered = objects;
    const bool across = alignment == Alignment::SpreadAcross;
    if (across || alignment == Alignment::SpreadDown) {
        // The spread goes by position, not by selection order, so the first and last by left or
        // top edge are the fixed ends.
        std::sort(ordered.begin(), ordered.end(), [across](const ReportObject* a, const ReportObject* b) {
            return across ? a->left < b->left : a->top < b->top;
        });
        double total = 0;
        for (const ReportObject* o : ordered)
            total += across ? o->width : o->height;
        const ReportObject* first = ordered.first();
        const ReportObject* last = ordered.last();
        const double span = across ? last->left + last->width - first->left : last->top + last->height - first->top;
        // For widths 10, 20, 10 at 0, 15, 60 the span is 70 and the total 40, so the gap is 15 and
        // the objects land at 0, 25 and 60. When the total exceeds the span the gap is negative
        // and they overlap by equal amounts.
        const double gap = (span - total) / (ordered.size() - 1);
        double at = across ? first->left : first->top;
        for (ReportObject* o : ordered) {
            QRectF r = o->Rect();
            if (across)
                r.moveLeft(at);
            else
                r.moveTop(at);
            at += (across ? r.width() : r.height()) + gap;
            result << std::pair{o, r};
        }
        return result;
    }
    for (ReportObject* o : objects) {
        // The move calls keep the size and change one axis only; setWidth and setHeight keep the
        // left and top edge. The reference comes out with its own rectangle.
        QRectF r = o->Rect();
        switch (alignment) {
        case Alignment::Left: r.moveLeft(ref.left()); break;
        case Alignment::Right: r.moveRight(ref.right()); break;
        case Alignment::Top: r.moveTop(ref.top()); break;
        case Alignment::Bottom: r.moveBottom(ref.bottom()); break;
        case Alignment::HorizontalCentre: r.moveCenter(QPointF(ref.center().x(), r.center().y())); break;
        case Alignment::VerticalCentre: r.moveCenter(QPointF(r.center().x(), ref.center().y())); break;
        case Alignment::SameWidth: r.setWidth(ref.width()); break;
        case Alignment::SameHeight: r.setHeight(ref.height()); break;
        // The two spreads have returned above.
        default: break;
        }
        result << std::pair{o, r};
    }
    return result;
}

} // namespace zd
