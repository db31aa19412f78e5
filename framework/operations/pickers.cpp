/*
 * Runs the selection dialogs for accounts, stock, banks, personnel, currencies, depots and
 * shipping or production documents, and copies the chosen row into the caller's record. A typical
 * picker fills a PickerSettings, has MakePicker turn it into a form, preselects the row of the
 * record's present value and then runs the dialog. The row is read from the form's own query after
 * the dialog has closed, so the form must live until the record is filled. Pickers with a
 * TSelectID share RunForId, which stores the card number; accounts, stock and banks fill larger
 * records themselves.
 */
#include "framework/operations/pickers.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/userrights.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/operations/pickersql.h"
#include "framework/operations/recordfill.h"
#include "framework/operations/selectform.h"
#include "framework/operations/selectgridhelper.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <memory>

namespace zd {

namespace {

struct PickerSettings {
    QString selectSQL;
    QString orderBy;
    QString fields;
    QString captions;
    // The index field is the row key that IndexValue is compared with. A query without an ID
    // column has to name another one, which is why the document pickers set KARTNO.
    QString indexField = QStringLiteral("ID");
    // Left empty, this also switches the quick search off in MakePicker.
    QString quickSearchFields;
    QString quickSearchCaption;
    QString editFormClass;
    QString insertIndexName;
    bool addNew = false;
    int modul = -1;
};

// Only sets the form up. Preselection, column handlers and cell colours are added by the caller
// between this call and RunSelectForm.
std::unique_ptr<TselectForm> MakePicker(const PickerSettings& s)
{
    auto form = std::make_unique<TselectForm>(MainForm());
    form->SelectSQL = s.selectSQL;
    form->OrderBy = s.orderBy;
    form->SelectListFields = s.fields;
    form->SelectListCaptions = s.captions;
    form->IndexField = s.indexField;
    form->QuickSearch = !s.quickSearchFields.isEmpty();
    form->QuickSearchFields = s.quickSearchFields;
    form->QuickSearchCaption = s.quickSearchCaption;
    form->EditFormClass = s.editFormClass;
    form->InsertIndexName = s.insertIndexName;
    form->AddNewValue = s.addNew;
    form->ModulID = s.modul;
    return form;
}

QString WithExtra(const QString& sql, const QString& extra)
{
    return extra.isEmpty() ? sql : sql + QStringLiteral(" AND ") + extra;
}

// The main window decides the SQL dialect when there is one; otherwise the server type of the
// options does, and SQLite when there are no options either. Used as *Builder() in an argument,
// the object lives to the end of that statement, which is enough because the SQL functions return
// finished text.
std::unique_ptr<TBaseTable> Builder()
{
    if (TCommonMainForm* main = MainForm())
        return main->CreateTableBuilder();
    return CreateTableBuilder(App().options ? App().options->ServerType() : ssSQLite);
}

// A field the query does not have reads as 0 without an error, so a misspelt name or a dropped
// column shows up only as a zero in the record.
int Int(const TselectForm& form, const QString& name)
{
    const TField* field = form.Query().FindField(name);
    return field ? field->AsInteger() : 0;
}

// As Int, with an empty string for a field the query does not have.
QString Str(const TselectForm& form, const QString& name)
{
    const TField* field = form.Query().FindField(name);
    return field ? field->AsString() : QString();
}

// For pickers whose record ID holds the same value as the index field. Zero or less means there
// was no earlier choice, and the form's own starting row is left alone.
void PreselectId(TselectForm& form, int id)
{
    if (id > 0)
        form.IndexValue = id;
}

// These three give the card number as the record's ID, so the row whose card number it
// is becomes current (the index field is the row key).
void PreselectKartNo(TselectForm& form, int kartNo)
{
    if (kartNo <= 0)
        return;
    // The rows have to be loaded before they can be searched, so the query is opened here, ahead
    // of the dialog.
    form.CreateData();
    TQuery& q = form.Query();
    const int kart = q.FieldByName(QStringLiteral("KARTNO")).Index();
    const int key = q.FieldByName(form.IndexField).Index();
    // The first match wins. Card number 12 on the row with ID 40 sets IndexValue to 40; when no
    // row has the card number, IndexValue stays as it was.
    for (int row = 0; row < q.RecordCount(); ++row)
        if (q.RawValueAt(row, kart).toInt() == kartNo) {
            form.IndexValue = q.RawValueAt(row, key);
            return;
        }
}

// Runs the dialog and stores the row's KARTNO as the record's ID, whatever the index field is. The
// next call therefore has to preselect with PreselectKartNo when the index field is ID, and with
// PreselectId when it is KARTNO. A cancelled dialog leaves the record untouched.
bool RunForId(TselectForm& form, TSelectID& record, const std::function<QString()>& internalData,
              const QString& warningRemark = QString())
{
    if (!RunSelectForm(form))
        return false;
    record.ID = Int(form, QStringLiteral("KARTNO"));
    // The function is called only now because it reads the chosen row; before the dialog it would
    // see another one. Without a function the old text is cleared, so it cannot stay beside a new
    // ID.
    record.InternalData = internalData ? internalData() : QString();
    // Given only by the pickers whose query selects ISLEMUYARISI, the personnel ones; currencies,
    // depots and documents pass no remark.
    if (!warningRemark.isEmpty())
        ShowIslemUyarisi(form.Query(), warningRemark);
    return true;
}

}  // namespace

QString LocalCurrencySymbol()
{
    TAppOptions* options = App().options;
    return options ? options->ReaderWriter()->ReadString(QStringLiteral("GENEL"), QStringLiteral("DEFAULTPB"), QStringLiteral("TL"))
                   : QStringLiteral("TL");
}

bool SelectFromSQL(const QString& selectSQL, const QString& listFields, const QString& listCaptions,
                   const QString& indexField, const QString& quickSearchCaption, const QString& quickSearchFields,
                   bool multiSelect, QString& result)
{
    PickerSettings s;
    s.selectSQL = selectSQL;
    s.fields = listFields;
    s.captions = listCaptions;
    s.indexField = indexField;
    s.quickSearchCaption = quickSearchCaption;
    s.quickSearchFields = quickSearchFields;
    auto form = MakePicker(s);
    // Set after MakePicker, which turns the quick search off when no search fields are given.
    form->QuickSearch = true;
    form->MultiSelect = multiSelect;
    // Cleared before the dialog runs, so a cancelled choice does not leave the caller's earlier
    // text behind.
    result.clear();
    if (!RunSelectForm(*form))
        return false;
    if (form->RecordCount() == 1 && form->Result().isNull())
        return false;
    result = form->Result().toString();
    // An index value that is null or empty counts as no choice, even after the dialog was
    // accepted.
    return !result.isEmpty();
}

// The record changes only after a choice; cancelling keeps the earlier account. The local symbol
// is read once and used for both the SQL and the filling, so the two agree.
bool SelectCari(const QString& extra, TSelectCari& cari, bool addNew)
{
    const QString local = LocalCurrencySymbol();
    QString sql = CariSelectSQL(local);
    // The user's own filter narrows the list before extra does. It has to begin with a column
    // name, since the table name and a dot are put before it: "BOLGE = 2" becomes " AND
    // TBLCARI.BOLGE = 2". Further columns in it get no prefix.
    if (App().activeUser && !App().activeUser->CariFiltre().isEmpty())
        sql += QStringLiteral(" AND TBLCARI.") + App().activeUser->CariFiltre();
    PickerSettings s;
    s.selectSQL = WithExtra(sql, extra);
    s.orderBy = QStringLiteral("TBLCARI.FIRMAADI");
    s.fields = QStringLiteral("FIRMAKODU; FIRMAADI; FIRMAUNVANI");
    s.captions = QStringLiteral("Firma Kodu; Firma Adı; Ünvanı");
    s.quickSearchFields = QStringLiteral("FIRMAKODU; FIRMAADI; FIRMAUNVANI");
    s.quickSearchCaption = QStringLiteral("Firma Kodu / Adı / Ünvanı");
    s.editFormClass = QStringLiteral("TcariKartEditDialog");
    s.insertIndexName = QStringLiteral("TBLCARI.ID");
    s.addNew = addNew;
    auto form = MakePicker(s);
    PreselectId(*form, cari.ID);
    if (!RunSelectForm(*form))
        return false;
    // These are the two currency aliases of CariSelectSQL; renaming one there means renaming it
    // here.
    FillCari(form->Query(), cari, QStringLiteral("FASONSEMBOL"), QStringLiteral("SEMBOL"), local);
    ShowIslemUyarisi(form->Query(), QStringLiteral("Cari Kart Uyarısı"));
    return true;
}

// Unlike the other pickers, this one empties the record before the dialog, so after a false result
// the caller no longer has the earlier stock card. A depot of 0 or less leaves out the depot's own
// quantity.
bool SelectStok(const QString& extra, TSelectStok& stok, bool addNew, int priceLevel, int depot, int modul)
{
    // The limited level is used for the SQL, the visible price column and FillStok alike. If they
    // differed, the list would name a price column the query does not return.
    const int level = PriceLevel(priceLevel);
    // Saved before the record is emptied, as the preselection below still needs it.
    const int previousId = stok.ID;
    stok = TSelectStok();  // a cancelled picker leaves the record empty
    const QString n = QString::number(level);
    PickerSettings s;
    s.selectSQL = WithExtra(StokSQL(*Builder(), StokJoin::MainUnit, level, depot), extra);
    s.orderBy = QStringLiteral("TBLSTOKLAR.STOKKODU");
    // Level 3 lists SATISFIYATI3, for example.
    s.fields = QStringLiteral("STOKKODU;CINSI;BARKOD;DEPO;SATISFIYATI") + n;
    s.captions = QStringLiteral("Stok Kodu; Cinsi;Barkod;Depo;Satış Fiyatı");
    s.quickSearchFields = QStringLiteral("STOKKODU;CINSI");
    s.quickSearchCaption = QStringLiteral("Stok Kodu / Cinsi");
    s.editFormClass = QStringLiteral("TstokKartEditDialog");
    s.insertIndexName = QStringLiteral("TBLSTOKLAR.ID");
    s.addNew = addNew;
    s.modul = modul;
    auto form = MakePicker(s);
    PreselectId(*form, previousId);
    if (depot > 0) {
        // The handler is stored in the form itself, so it takes a plain pointer and does not own
        // the form.
        TselectForm* picker = form.get();
        form->OnCheckColumns = [picker](TcxGrid& grid) {
            // The handler may run again on a grid that already has the column; without this test
            // it would be added twice.
            if (grid.ColumnIndex(QStringLiteral("ADEPO")) >= 0)
                return;
            GridColumn column;
            column.fieldName = QStringLiteral("ADEPO");
            // The depot's name comes from the query's DEPOADI, which is the same on each row, so
            // the current row will do for the caption.
            column.caption = Str(*picker, QStringLiteral("DEPOADI"));
            column.readOnly = true;
            column.displayFormat = QStringLiteral("#,#0.#0");
            grid.View().columns << column;
            grid.LayoutChanged();
        };
    }
    if (!RunSelectForm(*form))
        return false;
    FillStok(form->Query(), stok, level, LocalCurrencySymbol());
    ShowIslemUyarisi(form->Query(), QStringLiteral("Stok Kartı Uyarısı"));
    return true;
}

// Fills both keys of the record: ID, which preselects the row next time, and KartNo, the card
// number. No search fields are set, so the quick search is off.
bool SelectBanka(const QString& extra, TSelectBanka& banka, bool addNew)
{
    PickerSettings s;
    s.selectSQL = WithExtra(
        QStringLiteral("SELECT ID, ISLEMUYARISI, KARTNO, BANKAKODU,BANKAADI, DOVIZID FROM TBLBANKALAR WHERE DELETED = 0"), extra);
    s.fields = QStringLiteral("BANKAKODU;BANKAADI");
    s.captions = QStringLiteral("Banka Kodu; Banka Adı");
    s.editFormClass = QStringLiteral("TBankaEditFrm");
    s.insertIndexName = QStringLiteral("TBLBANKALAR.ID");
    s.addNew = addNew;
    auto form = MakePicker(s);
    PreselectId(*form, banka.ID);
    if (!RunSelectForm(*form))
        return false;
    banka.ID = Int(*form, QStringLiteral("ID"));
    banka.KartNo = Int(*form, QStringLiteral("KARTNO"));
    banka.BankaKodu = Str(*form, QStringLiteral("BANKAKODU"));
    banka.BankaAdi = Str(*form, QStringLiteral("BANKAADI"));
    banka.DovizID = Int(*form, QStringLiteral("DOVIZID"));
    ShowIslemUyarisi(form->Query(), QStringLiteral("Banka Kartı Uyarısı"));
    return true;
}

namespace {

// The columns and edit form shared by SelectPersonel and SelectPlasiyer. Their statements have to
// return each field listed here, and ID for the default index field.
PickerSettings PersonelSettings(const QString& sql, bool addNew)
{
    PickerSettings s;
    s.selectSQL = sql;
    s.fields = QStringLiteral("AD;SOYAD;MESLEGI;DEPARTMAN;GOREVI");
    s.captions = QStringLiteral("Adı; SoyAdı;Mesleği;Departman;Görevi");
    s.editFormClass = QStringLiteral("TpersonelEditFrm");
    s.insertIndexName = QStringLiteral("TBLPERSONEL.ID");
    s.addNew = addNew;
    return s;
}

}  // namespace

// Lists the personnel with PERSONELTIP 0; SelectPlasiyer takes those with 1. The record holds a
// card number while the rows are keyed by ID, hence PreselectKartNo.
bool SelectPersonel(const QString& extra, TSelectID& personel, bool addNew)
{
    auto form = MakePicker(PersonelSettings(
        WithExtra(QStringLiteral("Select ID, ISLEMUYARISI, AD, SOYAD, MESLEGI, GOREVI, DEPARTMAN, KARTNO From TBLPERSONEL "
                                 "WHERE DELETED = 0 AND PERSONELTIP = 0"),
                  extra),
        addNew));
    PreselectKartNo(*form, personel.ID);
    const TselectForm& f = *form;
    // The function refers to the form through f, which is valid because RunForId calls it before
    // the form is destroyed.
    return RunForId(*form, personel,
                    [&f] { return Str(f, QStringLiteral("AD")) + u' ' + Str(f, QStringLiteral("SOYAD")); },
                    QStringLiteral("Personel Kartı Uyarısı"));
}

bool SelectPlasiyer(const QString& extra, TSelectID& plasiyer, bool addNew)
{
    auto form = MakePicker(PersonelSettings(WithExtra(PlasiyerSelectSQL(*Builder()), extra), addNew));
    PreselectKartNo(*form, plasiyer.ID);
    const TselectForm& f = *form;
    return RunForId(*form, plasiyer,
                    [&f] {
                        // Three parts joined by "&&": the full name, the depot's card number and
                        // the depot's text from PlasiyerSelectSQL. With depot 3 the result looks
                        // like "AD SOYAD&&3&&KOD\ACIKLAMA". Code that splits it depends on this
                        // order.
                        return Str(f, QStringLiteral("AD")) + u' ' + Str(f, QStringLiteral("SOYAD")) + QStringLiteral("&&") +
                               Str(f, QStringLiteral("DEPOKARTNO")) + QStringLiteral("&&") + Str(f, QStringLiteral("DEPO"));
                    },
                    QStringLiteral("Personel Kartı Uyarısı"));
}

// There is no extra condition because the statement ends after a derived table, with a WHERE only
// when symbolStart is given. The local currency row has card number 0, so choosing it returns true
// with an ID of 0; callers must test the result and not the ID.
bool SelectDoviz(TSelectID& doviz, bool addNew, const QString& symbolStart)
{
    PickerSettings s;
    s.selectSQL = DovizSelectSQL(LocalCurrencySymbol(), symbolStart);
    s.fields = QStringLiteral("SEMBOL;ACIKLAMA");
    s.captions = QStringLiteral("Sembol;Açıklama");
    s.quickSearchFields = QStringLiteral("SEMBOL;ACIKLAMA");
    s.quickSearchCaption = QStringLiteral("Sembol / Açıklama");
    s.editFormClass = QStringLiteral("TDovizEditForm");
    s.insertIndexName = QStringLiteral("TBLDOVIZLER.ID");
    s.addNew = addNew;
    auto form = MakePicker(s);
    PreselectKartNo(*form, doviz.ID);
    const TselectForm& f = *form;
    return RunForId(*form, doviz, [&f] { return Str(f, QStringLiteral("SEMBOL")); });
}

bool SelectDepo(const QString& extra, TSelectID& depo, bool addNew)
{
    PickerSettings s;
    s.selectSQL = WithExtra(QStringLiteral("SELECT ID, KARTNO, KOD, ACIKLAMA FROM TBLDEPOLAR WHERE DELETED = 0"), extra);
    s.fields = QStringLiteral("KOD;ACIKLAMA");
    s.captions = QStringLiteral("Depo Kodu; Açıklama");
    // With the card number as row key, the stored ID can go straight to PreselectId.
    s.indexField = QStringLiteral("KARTNO");
    s.editFormClass = QStringLiteral("TdepoEditForm");
    s.insertIndexName = QStringLiteral("TBLDEPOLAR.ID");
    s.addNew = addNew;
    auto form = MakePicker(s);
    PreselectId(*form, depo.ID);
    const TselectForm& f = *form;
    return RunForId(*form, depo, [&f] { return Str(f, QStringLiteral("KOD")); });
}

// Passes no function, so InternalData comes back empty.
bool SelectSevkiyatEmri(TSelectID& emir)
{
    PickerSettings s;
    s.selectSQL = SevkiyatEmriSQL(*Builder());
    s.orderBy = QStringLiteral("B.TARIH, FIRMAADI");
    s.fields = QStringLiteral("TARIH;FIRMAADI;M2;GONDERISEKLI;KOLI");
    s.captions = QStringLiteral("Tarih;Firma;M2;G.Şekli;K.Adet");
    s.indexField = QStringLiteral("KARTNO");
    auto form = MakePicker(s);
    PreselectId(*form, emir.ID);
    return RunForId(*form, emir, nullptr);
}

// Lists only shipping orders that have at least one TBLBARKODGIRISCIKIS row of BELGETIPI 59. The
// IN test keeps each order to one row however many barcodes it has, which a join would not.
bool SelectSevkiyatBarkodlu(TSelectID& emir)
{
    PickerSettings s;
    s.selectSQL = QStringLiteral(
        "Select B.KARTNO, FIRMAKODU, FIRMAADI, BELGENO, TARIH, ACIKLAMA, M2  FROM TBLSEVKIYATEMRIBASLIK B LEFT OUTER JOIN "
        "TBLCARI C ON B.CARIID = C.KARTNO  WHERE B.DELETED = 0 AND B.KARTNO IN (Select BASLIKID FROM TBLBARKODGIRISCIKIS "
        "WHERE BELGETIPI = 59) ");
    s.orderBy = QStringLiteral("B.TARIH");
    s.fields = QStringLiteral("TARIH;BELGENO;FIRMAADI;M2");
    s.captions = QStringLiteral("Tarih;Belge No;Firma;M2");
    s.indexField = QStringLiteral("KARTNO");
    auto form = MakePicker(s);
    PreselectId(*form, emir.ID);
    return RunForId(*form, emir, nullptr);
}

// InternalData receives the customer's card number. It is selected as CKARTNO because the order
// has a KARTNO too, and RunForId has to find the order's under that name. An extra condition
// should use the prefixes B and C for columns both tables have.
bool SelectUretimSiparis(const QString& extra, TSelectID& siparis)
{
    PickerSettings s;
    s.selectSQL = QStringLiteral("Select B.KARTNO, C.KARTNO AS CKARTNO, TARIH, BELGENO, C.FIRMAADI, M2 from "
                                 "TBLURETIMALSIPBASLIK B  LEFT OUTER JOIN TBLCARI C ON B.CARIID = C.KARTNO WHERE B.DELETED = 0 ");
    s.selectSQL = WithExtra(s.selectSQL, extra);
    s.orderBy = QStringLiteral("B.TARIH ");
    s.fields = QStringLiteral("TARIH;BELGENO;FIRMAADI;M2");
    s.captions = QStringLiteral("Tarih;Sipariş No;Firma;M2");
    s.indexField = QStringLiteral("KARTNO");
    auto form = MakePicker(s);
    PreselectId(*form, siparis.ID);
    const TselectForm& f = *form;
    return RunForId(*form, siparis, [&f] { return Str(f, QStringLiteral("CKARTNO")); });
}

// The extra condition is handed to the SQL function and not appended here, because the outer
// select no longer knows the aliases B and C. InternalData receives the account's card number.
bool SelectKumasDokumaCikis(TSelectID& cikis, const QString& extra)
{
    PickerSettings s;
    s.selectSQL = KumasDokumaCikisSQL(*Builder(), extra);
    s.orderBy = QStringLiteral("TARIH ");
    s.fields = QStringLiteral("FIRMAKODU;FIRMAADI;TARIH;BELGENO;ACIKLAMA;KALANKG");
    s.captions = QStringLiteral("Firma Kodu;Firma Adı;Tarih;Belge No;Açıklama;Kalan Kğ");
    s.indexField = QStringLiteral("KARTNO");
    s.quickSearchFields = QStringLiteral("FIRMAKODU; FIRMAADI");
    s.quickSearchCaption = QStringLiteral("Firma Kodu / Adı");
    auto form = MakePicker(s);
    PreselectId(*form, cikis.ID);
    const TselectForm& f = *form;
    return RunForId(*form, cikis, [&f] { return Str(f, QStringLiteral("CARIID")); });
}

// With all set, the statement gives each order the same state, so the state columns and colours
// are handled only in the other mode. As in SelectUretimSiparis, InternalData is the customer's
// card number.
bool SelectSevkedilecekSiparis(bool all, const QString& extra, TSelectID& siparis)
{
    PickerSettings s;
    s.selectSQL = SevkedilecekSiparisSQL(*Builder(), all, extra);
    s.orderBy = QStringLiteral("TARIH");
    s.fields = QStringLiteral("TARIH;BELGENO;ACIKLAMA;FIRMAADI;M2;DURUM;SDURUM");
    s.captions = QStringLiteral("Tarih;Sipariş No;Açıklama;Firma;M2;DURUM;Durum");
    s.indexField = QStringLiteral("KARTNO");
    TSelectGridHelper helper;  // outlives the picker that calls it
    auto form = MakePicker(s);
    PreselectId(*form, siparis.ID);
    if (!all) {
        form->OnCheckColumns = [&helper](TcxGrid& grid) { helper.CheckSevkiyatGridColumns(grid); };
        TcxGrid& grid = form->Grid();
        // Asked for each cell by record and column. The grid belongs to the form that stores this
        // function, so the reference stays valid while it can be called.
        grid.CellColor = [&helper, &grid](int record, int column) { return helper.DrawSevkiyatCell(grid, record, column); };
    }
    const TselectForm& f = *form;
    return RunForId(*form, siparis, [&f] { return Str(f, QStringLiteral("CKARTNO")); });
}

}  // namespace zd
