/*
 * Edits a protocol in temporary tables and writes it to the stored tables on save.
 * CreateEditTempTable fills one copy of the header and one for each line table through Kopyala,
 * and the bound controls and grids work on queries over those copies. CheckRecord posts pending
 * edits and validates them, then SaveRecord inserts the copies under a new ID. FBaslik and
 * FSatirlar carry the temporary names and column lists from loading to saving, so SaveRecord
 * depends on an earlier load. FTip must be set before saving, since the stored TIP comes from it.
 */
#include "masterdata/prices/protokoledit.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/gridlookupcolumn.h"

#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

// Returns the new column so the caller can set its editor or format. Captions are decoded as UTF-8
// because they hold Turkish letters; field names are plain Latin-1.
GridColumn& Kolon(TcxGrid* grid, const char* field, const char* caption, int width = 90)
{
    return grid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
}

void Secim(TcxGrid* grid, const char* field, const char* caption, const QList<TcxImageComboBoxItem>& items)
{
    GridColumn& column = Kolon(grid, field, caption, 110);
    column.editor = GridCellEditor::ImageCombo;
    column.comboItems = items;
}

// The price terms every stock rule and campaign carries.
void FiyatKolonlari(TcxGrid* grid)
{
    Secim(grid, "FIATTIP", "Fiyat Adı", FiyatTipleri());
    Kolon(grid, "FIAT", "Fiyat Değeri").displayFormat = QStringLiteral("#,#0.#0");
    for (int i = 1; i <= 4; ++i)
        grid->AddColumn(QStringLiteral("ISKONTO%1").arg(i), QStringLiteral("%1. İskonto").arg(i), 70);
    Kolon(grid, "OPSIYONGUN", "Opsiyon Gün", 80);
}

// The grid becomes a child of its page, and CheckRecord relies on that when it uses the grid's
// parentWidget to bring the page forward.
TcxGrid* Sayfa(QTabWidget* pages, const QString& caption, const QString& name, TQuery* query)
{
    auto* page = new QWidget(pages);
    page->setObjectName(caption);
    auto* grid = new TcxGrid(page);
    grid->setObjectName(name);
    grid->SetDataSet(query);
    grid->SetShowGroupBox(false);
    grid->SetShowFooter(false);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    pages->addTab(page, caption);
    return grid;
}

void Varsayilan(TQuery* query, const QList<std::pair<const char*, QVariant>>& values)
{
    // The list is captured by value because the caller's temporary is gone when a row is added.
    // The field names stay plain pointers, which holds only for string literals or other text that
    // outlives the query.
    query->OnNewRecord = [values](TDataSet& ds) {
        for (const auto& [field, value] : values)
            ds.FieldByName(QLatin1String(field)).SetValue(value);
    };
}

// With any other edit type the window shows the protocol without letting it be changed.
bool Duzenlenir(TEditType type)
{
    return type == edAdd || type == edCopy || type == edEdit;
}

}  // namespace

TprotokolEditDlg::TprotokolEditDlg(QWidget* parent)
    : TbaseEditDialog(parent), pages(new QTabWidget(ClientArea())), cariQ(new TQuery(nullptr, this)),
      stokQ(new TQuery(nullptr, this)), kampanyaQ(new TQuery(nullptr, this)), stokListQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("protokolEditDlg"));
    setWindowTitle(QStringLiteral("Protokol Bilgileri"));
    myPanel->SetHeader(QStringLiteral("Protokol Bilgileri"));
    myPanel->SetRemark(QStringLiteral("Protokol uygulanacak Cari Kartları ve Protokol Bilgilerini Girin. Burada "
                                      "yaptığınız değişiklikler Alış/Satış değerlerini değiştirecektir"));
    SetHeaderImageIndex(119);
    SetIndexField(QStringLiteral("ID"));
    for (auto [query, name] : {std::pair{cariQ, "cariQ"}, std::pair{stokQ, "stokQ"}, std::pair{kampanyaQ, "kampanyaQ"},
                               std::pair{stokListQ, "stokListQ"}}) {
        query->setObjectName(QLatin1String(name));
        query->SetKeyFields(QStringLiteral("ID"));
    }
    // Replaces the ID set in the loop, because the stock list selects KARTNO, STOKKODU and CINSI
    // and has no ID column.
    stokListQ->SetKeyFields(QStringLiteral("KARTNO"));

    auto* fields = new QWidget(ClientArea());
    auto* form = new QFormLayout(fields);
    kodEdit = CreateBoundControl<TcxDBTextEdit>(fields, mainQ, QStringLiteral("kodEdit"), QStringLiteral("KOD"));
    protokolAdiEdit =
        CreateBoundControl<TcxDBTextEdit>(fields, mainQ, QStringLiteral("protokolAdiEdit"), QStringLiteral("PROTOKOLADI"));
    baslamaEdit =
        CreateBoundControl<TcxDBDateEdit>(fields, mainQ, QStringLiteral("baslamaEdit"), QStringLiteral("BASLAMA"));
    bitisEdit = CreateBoundControl<TcxDBDateEdit>(fields, mainQ, QStringLiteral("bitisEdit"), QStringLiteral("BITIS"));
    form->addRow(QStringLiteral("Protokol Kodu"), kodEdit);
    form->addRow(QStringLiteral("Protokol Adı"), protokolAdiEdit);
    form->addRow(QStringLiteral("Başlama Tarihi"), baslamaEdit);
    form->addRow(QStringLiteral("Bitiş Tarihi"), bitisEdit);

    pages->setObjectName(QStringLiteral("pages"));
    auto* aciklama = new QWidget(pages);
    aciklama->setObjectName(QStringLiteral("Açıklama"));
    aciklamaMemo =
        CreateBoundControl<TcxDBMemo>(aciklama, mainQ, QStringLiteral("aciklamaMemo"), QStringLiteral("ACIKLAMA"));
    (new QVBoxLayout(aciklama))->addWidget(aciklamaMemo);
    pages->addTab(aciklama, QStringLiteral("Açıklama"));

    cariGrid = Sayfa(pages, QStringLiteral("Cari Kartlar"), QStringLiteral("cariGrid"), cariQ);
    Secim(cariGrid, "FIELDNAME", "Alan Adı", CariAlanlari());
    Secim(cariGrid, "OPERAND", "İşlem", Karsilastirmalar());
    Kolon(cariGrid, "VALUE", "Değer", 200);

    stokGrid = Sayfa(pages, QStringLiteral("Stoklar"), QStringLiteral("stokGrid"), stokQ);
    Secim(stokGrid, "FIELDNAME", "Alan Adı", StokAlanlari());
    Secim(stokGrid, "OPERAND", "İşlem", Karsilastirmalar());
    Kolon(stokGrid, "VALUE", "Değer", 160);
    FiyatKolonlari(stokGrid);

    kampanyaGrid = Sayfa(pages, QStringLiteral("Kampanyalar"), QStringLiteral("kampanyaGrid"), kampanyaQ);
    // The first pass adds the stock and quantity of the transaction, the second those of the
    // target. Both lookups share stokListQ and are keyed by KARTNO.
    for (const auto& [field, caption, miktar, miktarAdi] :
         {std::tuple{"STOKID", "İşlem Stok", "MIKTAR", "İşlem Miktar"},
          std::tuple{"HEDEFSTOK", "Hedef Stok", "HEDEFMIKTAR", "Hedef Miktar"}}) {
        GridColumn& stok = Kolon(kampanyaGrid, field, caption, 160);
        stok.editor = GridCellEditor::Lookup;
        SetGridLookupColumn(stok, stokListQ, QStringLiteral("KARTNO"),
                            {QStringLiteral("STOKKODU"), QStringLiteral("CINSI")}, 1);
        Kolon(kampanyaGrid, miktar, miktarAdi);
    }
    FiyatKolonlari(kampanyaGrid);
    for (TcxGrid* grid : {cariGrid, stokGrid, kampanyaGrid})
        grid->LayoutChanged();
    pages->setCurrentIndex(0);

    // Defaults are positions in the combo lists: a new account condition starts as "Firma Kodu"
    // (0) with "İçerir" (2), and price type 1 is "Fiyat Grubu". Reordering those lists would
    // change these defaults too.
    Varsayilan(cariQ, {{"FIELDNAME", 0}, {"OPERAND", 2}});
    Varsayilan(stokQ, {{"FIELDNAME", 0}, {"OPERAND", 2}, {"FIATTIP", 1}, {"FIAT", 1}});
    Varsayilan(kampanyaQ, {{"FIATTIP", 1}, {"FIAT", 1}});

    // The column lists start empty and are filled by Kopyala.
    FBaslik = {QStringLiteral("TBLPROTOKOLBASLIK"), QStringLiteral("PROTOKOLBASLIK"), mainQ, {}};
    FSatirlar = {{QStringLiteral("TBLPROTOKOLCARI"), QStringLiteral("PROTOKOLCARI"), cariQ, {}},
                 {QStringLiteral("TBLPROTOKOLSTOK"), QStringLiteral("PROTOKOLSTOK"), stokQ, {}},
                 {QStringLiteral("TBLPROTOKOLKAMPANYA"), QStringLiteral("PROTOKOLKAMPANYA"), kampanyaQ, {}}};

    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(fields);
    layout->addWidget(pages, 1);
    resize(980, 560);
}

// Builds one temporary table from the structure of kopya.tablo, fills it and opens kopya.query on
// it. kosul names the column compared with protokolId: ID for the header, PROTOKOLID for the
// lines. A negative protokolId copies no stored rows.
void TprotokolEditDlg::Kopyala(Kopya& kopya, const QString& kosul, int protokolId)
{
    TBaseTable& d = *Table();
    DefineTempTableFrom(kopya.geciciAd, QStringLiteral("Select * from ") + kopya.tablo, kopya.query);
    // Without this, a second load would list each column twice and break the INSERT statements.
    kopya.kolonlar.clear();
    for (int i = 0; i < d.FieldList().Count(); ++i) {
        PBaseField field = d.FieldList().Items(i);
        // ID is left out of kolonlar because it is generated, PROTOKOLID because SaveRecord
        // supplies the new one. Fields ID, PROTOKOLID, FIELDNAME and VALUE thus leave FIELDNAME
        // and VALUE.
        if (field->fName.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            field->fType = ftAutoInc;  // the copy numbers its rows itself
        else if (field->fName.compare(QLatin1String("PROTOKOLID"), Qt::CaseInsensitive) != 0)
            kopya.kolonlar << field->fName;
    }
    if (!CreateTempTableFrom(kopya.geciciAd, d, nullptr))
        throw DbError(QStringLiteral("Geçici tablo oluşturulamadı: ") + kopya.geciciAd);
    const QString gecici = GetTempTableName(kopya.geciciAd);
    Connection& conn = GetDataMod()->conn();
    if (protokolId >= 0) {
        const QString kolonlar = kopya.kolonlar.join(QStringLiteral(", "));
        // The same column list serves as target and source, so the values line up. Reading in ID
        // order lets the newly numbered rows keep their stored sequence.
        conn.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 = :ID ORDER BY ID")
                         .arg(gecici, kolonlar, kopya.tablo, kosul),
                     {{QStringLiteral("ID"), protokolId}});
    } else if (kopya.query == mainQ) {
        // Only the header gets a starting row; the line copies of a new protocol begin empty.
        conn.Execute(YeniProtokolSQL(d, gecici));
    }
    kopya.query->SetKeyFields(QStringLiteral("ID"));
    OpenQuerySQL(kopya.query, QStringLiteral("Select * from ") + gecici + QStringLiteral(" ORDER BY ID"));
}

void TprotokolEditDlg::CreateEditTempTable()
{
    if (!GetDataMod() || !Table() || EditType() == edUnknown)
        return;
    // The condition covers both tests, so adding or a null key gives -1, while editing or copying
    // ID 12 gives 12.
    const int id = EditType() == edAdd || IndexValue().isNull() ? -1 : IndexValue().toInt();
    Kopyala(FBaslik, QStringLiteral("ID"), id);
    // A valid id with no header row means the protocol no longer exists, so loading stops before
    // any lines are copied.
    if (id >= 0 && mainQ->IsEmpty())
        throw DbError(QStringLiteral("Protokol bulunamadı: ID = %1").arg(id));
    // Iterates by reference because SaveRecord later reads the column lists stored in these
    // members.
    for (Kopya& kopya : FSatirlar)
        Kopyala(kopya, QStringLiteral("PROTOKOLID"), id);
    OpenQuerySQL(stokListQ, KampanyaStokSQL(*Table()));
    if (Duzenlenir(EditType()))
        mainQ->Edit();
    SetEditMode(Duzenlenir(EditType()));
}

void TprotokolEditDlg::SetEditMode(bool editable)
{
    TbaseEditDialog::SetEditMode(editable);
    for (TcxGrid* grid : {cariGrid, stokGrid, kampanyaGrid}) {
        grid->SetEditable(editable);
        grid->SetAppendable(editable);
    }
}

// Writes open edits to the temporary tables. Queries that are closed or merely browsing are
// skipped, since Post needs a pending edit or insert.
void TprotokolEditDlg::PostAll()
{
    for (TQuery* query : {mainQ, cariQ, stokQ, kampanyaQ})
        if (query->Active() && (query->State() == dsEdit || query->State() == dsInsert))
            query->Post();
}

bool TprotokolEditDlg::CheckRecord()
{
    // Must come first: a row still being typed would otherwise be missing from the record counts.
    PostAll();
    const ProtokolHatasi hata = ProtokolKontrol(
        mainQ->FieldByName(QStringLiteral("KOD")).AsString(), mainQ->FieldByName(QStringLiteral("PROTOKOLADI")).AsString(),
        cariQ->RecordCount(), stokQ->RecordCount(), kampanyaQ->RecordCount());
    if (hata == ProtokolHatasi::Yok) {
        // Posting left the header in browse state, so it is reopened for further input; the
        // failure path does the same.
        if (mainQ->State() == dsBrowse)
            mainQ->Edit();
        return true;
    }
    ShowErrorBox(QStringLiteral("Hatalı Giriş"), ProtokolHataMetni(hata));
    switch (hata) {
    case ProtokolHatasi::KodBos: kodEdit->setFocus(); break;
    case ProtokolHatasi::AdBos: protokolAdiEdit->setFocus(); break;
    case ProtokolHatasi::CariYok:
        pages->setCurrentWidget(cariGrid->parentWidget());
        cariGrid->setFocus();
        break;
    default: break;
    }
    if (mainQ->State() == dsBrowse)
        mainQ->Edit();
    return false;
}

void TprotokolEditDlg::SaveRecord()
{
    // Needed again although CheckRecord posted, because that method puts the header back into edit
    // state.
    PostAll();
    Connection& conn = GetDataMod()->conn();
    // Only editing removes the stored protocol; a copy leaves its source in place. The delete and
    // the inserts belong to one transaction, so a failure between them must roll back both.
    if (EditType() == edEdit && !IndexValue().isNull())
        conn.Execute(ProtokolSilSQL(IndexValue().toInt()));
    QStringList baslik = FBaslik.kolonlar;
    // TIP is supplied from FTip below, and leaving it in the list would name the column twice.
    baslik.removeAll(QStringLiteral("TIP"));
    const QString baslikKolonlari = baslik.join(QStringLiteral(", "));
    conn.Execute(QStringLiteral("INSERT INTO TBLPROTOKOLBASLIK (%1, TIP) SELECT %1, :TIP FROM %2")
                     .arg(baslikKolonlari, GetTempTableName(FBaslik.geciciAd)),
                 {{QStringLiteral("TIP"), int(FTip)}});
    // Has to be read before the line inserts, which generate IDs of their own.
    const qint64 yeniId = conn.LastInsertId();
    for (const Kopya& kopya : std::as_const(FSatirlar)) {
        const QString kolonlar = kopya.kolonlar.join(QStringLiteral(", "));
        conn.Execute(QStringLiteral("INSERT INTO %1 (%2, PROTOKOLID) SELECT %2, :ID FROM %3 ORDER BY ID")
                         .arg(kopya.tablo, kolonlar, GetTempTableName(kopya.geciciAd)),
                     {{QStringLiteral("ID"), yeniId}});
    }
    // After an edit the old ID is gone, so the dialog must point to the new row.
    SetIndexValue(yeniId);
    SaveLog();
}

}  // namespace zd
