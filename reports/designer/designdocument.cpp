/*
 * Keeps a report layout editable with undo and answers questions about what is in it. Edits arrive
 * as a pair of functions, are wrapped in a command and pushed on the undo stack, which runs the
 * first function at once; the stack's index change is then passed on as Changed. The free
 * functions below walk pages, bands and objects of the report, or map a kind to its class or its
 * text. They find items by address, so an item taken out by an edit is not found until undo puts
 * it back.
 */
#include "reports/designer/designdocument.h"

#include <QUndoCommand>

namespace zd {

namespace {

class EditCommand : public QUndoCommand {
public:
    EditCommand(const QString& text, std::function<void()> apply, std::function<void()> revert)
        : QUndoCommand(text), m_apply(std::move(apply)), m_revert(std::move(revert))
    {
    }
    void redo() override { m_apply(); }
    void undo() override { m_revert(); }

private:
    std::function<void()> m_apply;
    std::function<void()> m_revert;
};

// T must be the class that belongs to o.Kind(); the cast is not checked at run time, so a wrong
// pair reads past the real object.
template <class T> std::unique_ptr<ReportObject> Copy(const ReportObject& o)
{
    return std::make_unique<T>(static_cast<const T&>(o));
}

} // namespace

DesignDocument::DesignDocument(TReport& report, QObject* parent) : QObject(parent), m_report(report)
{
    // The index moves on push, undo and redo. Commands pushed inside a macro move it once, at
    // EndMacro, so listeners see a group as one change.
    connect(&m_undo, &QUndoStack::indexChanged, this, &DesignDocument::Changed);
}

void DesignDocument::Edit(const QString& text, std::function<void()> apply, std::function<void()> revert)
{
    // The stack owns the command and calls redo() inside push, so `apply` has already run when
    // Edit returns. Callers must read old values before this call and must not make the change
    // themselves.
    m_undo.push(new EditCommand(text, std::move(apply), std::move(revert)));
}

void DesignDocument::Reset()
{
    // The commands are deleted without being undone, and items they hold go with them.
    m_undo.clear();
    // Clearing a stack that is already empty emits nothing, so the signal is sent here as well.
    emit Changed();
}

bool DesignDocument::NameInUse(const QString& name, const void* except) const
{
    // `except` is compared by address, so an item may keep its own name or change only its case,
    // as from memo1 to Memo1.
    const auto same = [&](const QString& other, const void* item) {
        return item != except && other.compare(name, Qt::CaseInsensitive) == 0;
    };
    for (const auto& page : m_report.Pages()) {
        if (same(page->name, page.get()))
            return true;
        for (const auto& band : page->bands) {
            if (same(band->name, band.get()))
                return true;
            for (const auto& object : band->objects)
                if (same(object->name, object.get()))
                    return true;
        }
    }
    for (const ReportDataset* ds : m_report.Datasets())
        if (same(ds->Name(), ds))
            return true;
    return false;
}

QString DesignDocument::NewName(const QString& base) const
{
    // Counting starts at 1 and fills gaps: with Memo1 and Memo3 in use the result is Memo2. The
    // name is not reserved, so a second call before the item is inserted returns the same one.
    for (int i = 1;; ++i)
        if (const QString name = base + QString::number(i); !NameInUse(name))
            return name;
}

std::unique_ptr<ReportObject> CloneObject(const ReportObject& object)
{
    // Without a default label, a compiler that checks switches can report a kind that has no case
    // here.
    switch (object.Kind()) {
    case ObjectKind::Memo: return Copy<ReportMemo>(object);
    case ObjectKind::Line: return Copy<ReportLine>(object);
    case ObjectKind::Shape: return Copy<ReportShape>(object);
    case ObjectKind::Gradient: return Copy<ReportGradient>(object);
    case ObjectKind::Picture: return Copy<ReportPicture>(object);
    case ObjectKind::CheckBox: return Copy<ReportCheckBox>(object);
    case ObjectKind::Barcode: return Copy<ReportBarcode>(object);
    case ObjectKind::RichText: return Copy<ReportRichText>(object);
    case ObjectKind::Chart: return Copy<ReportChart>(object);
    case ObjectKind::CrossTab: return Copy<ReportCrossTab>(object);
    case ObjectKind::Unsupported: return Copy<ReportUnsupported>(object);
    }
    return nullptr;
}

std::unique_ptr<ReportObject> NewObject(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Memo: return std::make_unique<ReportMemo>();
    case ObjectKind::Line: return std::make_unique<ReportLine>();
    case ObjectKind::Shape: return std::make_unique<ReportShape>();
    case ObjectKind::Gradient: return std::make_unique<ReportGradient>();
    case ObjectKind::Picture: return std::make_unique<ReportPicture>();
    case ObjectKind::CheckBox: return std::make_unique<ReportCheckBox>();
    case ObjectKind::Barcode: return std::make_unique<ReportBarcode>();
    case ObjectKind::RichText: return std::make_unique<ReportRichText>();
    case ObjectKind::Chart: return std::make_unique<ReportChart>();
    case ObjectKind::CrossTab: return std::make_unique<ReportCrossTab>();
    case ObjectKind::Unsupported: return std::make_unique<ReportUnsupported>();
    }
    return nullptr;
}

// Only addresses are compared and `object` is not read, so null or an object no longer in the
// layout simply gives nullptr.
ReportBand* BandOf(const TReport& report, const ReportObject* object)
{
    for (const auto& page : report.Pages())
        for (const auto& band : page->bands)
            for (const auto& o : band->objects)
                if (o.get() == object)
                    return band.get();
    return nullptr;
}

ReportPage* PageOf(const TReport& report, const ReportBand* band)
{
    for (const auto& page : report.Pages())
        for (const auto& b : page->bands)
            if (b.get() == band)
                return page.get();
    return nullptr;
}

QString BandTypeText(ReportBand::Type type)
{
    // Indexed by the enum value without a range check, so the order must follow ReportBand::Type
    // and a new type needs its text at the same place.
    static const char* const texts[] = {"Rapor Başlığı", "Sayfa Başlığı", "Sütun Başlığı", "Ana Veri", "Detay Veri",
                                        "Grup Başlığı", "Grup Sonu", "Sayfa Sonu", "Rapor Özeti"};
    return QString::fromUtf8(texts[type]);
}

QString ObjectKindText(ObjectKind kind)
{
    static const char* const texts[] = {"Metin", "Çizgi", "Şekil", "Geçişli Renk", "Resim", "Onay Kutusu",
                                        "Barkod", "Zengin Metin", "Grafik", "Çapraz Tablo", "OLE Nesnesi"};
    return QString::fromUtf8(texts[static_cast<int>(kind)]);
}

QString ObjectNameBase(ObjectKind kind)
{
    // Same order as the texts above, one entry for a kind. These become part of item names and
    // stay plain ASCII, unlike the texts shown to the user.
    static const char* const bases[] = {"Memo", "Line", "Shape", "Gradient", "Picture", "CheckBox",
                                        "Barcode", "Rich", "Chart", "Cross", "Ole"};
    return QString::fromLatin1(bases[static_cast<int>(kind)]);
}

} // namespace zd
