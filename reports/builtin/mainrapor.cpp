/*
 * Adds three salesman reports to the inherited report form. Entries gives each a tag, and
 * OnRaporlar looks that tag up in a table, loads the layout, asks for the salesman and shows the
 * result; other tags go to the base class.
 */
#include "reports/builtin/mainrapor.h"

#include "framework/operations/pickers.h"

namespace zd {

namespace {

struct SalesmanReport {
    int tag;
    const char* layout;
    const char* query;
    const char* ending;
};

// The tags must match those in Entries; one without a row here ends up in the inherited
// OnRaporlar.
const SalesmanReport kSalesmanReports[] = {
    {100, "Ziyaret", "ziyaretQ", " Ziyaret Raporu"},
    {101, "TerminalLog", "logQ", " İşlem Geçmişi"},
    {102, "personelBorcluListesi", "musteriQ", " Cari Hesap Raporu"},
};

}  // namespace

// Static, like Entries, because the constructor calls both before the base class exists.
QList<TzdRaporForm::GroupDef> TmainRaporFrm::Groups()
{
    // the salesmen's handhelds, pictured as the shipments are
    return StandardGroups() << GroupDef{"Ferunmak", 28};
}

QList<TzdRaporForm::EntryDef> TmainRaporFrm::Entries()
{
    QList<EntryDef> entries = StandardEntries(false);
    // OnRaporlar is virtual, so the base class pointer still reaches the override below.
    const Handler raporlar = &TzdRaporForm::OnRaporlar;
    entries << EntryDef{"Ferunmak", "Müşteri Ziyaretleri", raporlar, 100}
            << EntryDef{"Ferunmak", "İşlem Geçmişi", raporlar, 101}
            << EntryDef{"Personel", "Borçlu Cari Hesaplar", raporlar, 102};
    return entries;
}

TmainRaporFrm::TmainRaporFrm(QWidget* parent) : TzdRaporForm(parent, Groups(), Entries())
{
    setObjectName(QStringLiteral("mainRaporFrm"));
}

void TmainRaporFrm::OnRaporlar(int tag)
{
    for (const SalesmanReport& r : kSalesmanReports) {
        if (r.tag != tag)
            continue;
        const QString query = QLatin1String(r.query);
        if (!Load(QLatin1String(r.layout)))
            return;
        TSelectID plasiyer;
        // A cancelled picker ends the report quietly, before anything is shown.
        if (!SelectPlasiyer(QString(), plasiyer) || !Query(query))
            return;
        // the picker gives "AD SOYAD&&depot&&depot name"
        const QString name = plasiyer.InternalData.section(QStringLiteral("&&"), 0, 0);
        SetParam(query, QStringLiteral("PERSONEL"), plasiyer.ID);
        SetMemo(QStringLiteral("Memo1"), Product() + u' ' + name + QString::fromUtf8(r.ending));
        Show();
        return;
    }
    TzdRaporForm::OnRaporlar(tag);
}

}  // namespace zd
