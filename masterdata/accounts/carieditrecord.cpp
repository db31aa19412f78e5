/*
 * Loads an account card into the window, checks it, and writes it back with its bank rows. Loading
 * creates a work table for the banks, lets the base class fill mainQ, and then sets the controls
 * that are not bound to a field. While the card is open, bank edits change only the work table,
 * where STATUS is 0 for untouched, 1 for new, 2 for changed and 3 for deleted. Saving replays
 * those marks on the real table and then inserts or updates the card in one statement. The
 * launcher at the end runs the dialog and refreshes the account lists after OK.
 */
#include "masterdata/accounts/cariedit.h"

#include "framework/core/passwordhash.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/listbaseform.h"
#include "framework/forms/pictureedit.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/operations/pickers.h"
#include "masterdata/accounts/accountsql.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zd {

namespace {

const QString kBankTable = QStringLiteral("BANKALARTEMP");
const QString kEditTempTable = QStringLiteral("EditTempTable");
// The work table, its filling and the save are all built from this list, and it is split at a
// comma plus one blank, so that spacing matters. WriteBankRows also names the columns in its own
// SQL and expects STATUS right after these six.
const QString kBankColumns = QStringLiteral("BANKAADI, SUBE, SUBEKODU, HESAPNO, IBANNO, SWIFTKOD");
// Two backslashes once the escapes are resolved, so a main account reads like A01\\Name.
const QString kSeparator = QStringLiteral("\\\\");
// GrupBilgisiAl copies only these columns from a group to the card; others in the group table,
// such as ID, must not overwrite the card's own.
const QStringList kGroupColumns = {"KOD1",         "KOD2",        "KOD3",       "KOD4",
                                   "KOD5",         "GRUPADI",     "SATISISKONTO", "ALISISKONTO",
                                   "FIYATGRUBU",   "OPSIYONGUN",  "SORUMLUPERSONEL", "RISKLIMITI"};
const QString kBadInput = QStringLiteral("Hatalı Giriş");

// The combo items of the account types, by their FIRMATIPI codes.
int ComboItemOfType(int firmaTipi)
{
    // Items and codes differ from 3 upwards: code 7 is item 4. A code the combo does not offer
    // gives -1, which leaves it without a selection.
    switch (firmaTipi) {
    case 0: case 1: case 2: return firmaTipi;
    case 6: return 3;
    case 7: return 4;
    default: return -1;
    }
}

}  // namespace

int TcariKartEditDialog::GetFirmaTipi() const
{
    const QVariant value = firmaTipiCB->EditValue();
    return value.isValid() ? value.toInt() : 0;
}

// --- loading --------------------------------------------------------------------------------

void TcariKartEditDialog::CreateBankTable(const QVariant& source)
{
    // Makes the work table first and fills it only when there is a source card, so a new card
    // starts with an empty bank list.
    std::unique_ptr<TBaseTable> builder = CreateTableBuilder();
    TBaseFieldList& fields = builder->FieldList();
    fields.AddField(QStringLiteral("INDEXID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    // The default -1 stands for a row that is not in TBLCARIBANKALAR yet.
    fields.AddField(QStringLiteral("ID"), ftInteger, fkData, 0, 0, QStringLiteral("-1"), true, true);
    for (const QString& column : kBankColumns.split(QStringLiteral(", ")))
        fields.AddField(column, ftWideString, fkData, 50, 0, QString(), true, true);
    fields.AddField(QStringLiteral("STATUS"), ftInteger, fkData, 0, 0, QStringLiteral("1"), true, true);
    if (!CreateTempTableFrom(kBankTable, *builder, nullptr))
        throw DbError(QStringLiteral("Geçici Tablo Oluşturulamadı"));
    FBankaTempTableName = GetTempTableName(kBankTable);
    // STATUS depends on the mode. When editing, the rows start at 0, so three untouched banks
    // cause no write on save. When copying they start at 1, so all three are inserted under the
    // new card number while the source keeps its own.
    if (!source.isNull() && EditType() != edAdd)
        GetDataMod()->conn().Execute(
            QStringLiteral("INSERT INTO ") + FBankaTempTableName + QStringLiteral("(ID, ") + kBankColumns +
                QStringLiteral(", STATUS) Select ID, ") + kBankColumns + QStringLiteral(", ") +
                (EditType() == edCopy ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("   FROM TBLCARIBANKALAR ") +
                builder->WithIndex(QStringLiteral("TBLCARIBANKALAR_CARIKARTNO")) +
                QStringLiteral("    WHERE CARIKARTNO = :KARTNO"),
            {{QStringLiteral("KARTNO"), source.toInt()}});
}

// Runs for a new card only; a copy keeps the values of its source. The zeros spare the number and
// flag fields from being stored as null.
void TcariKartEditDialog::InsertDefaults()
{
    SetField(QStringLiteral("FIRMAKODU"), NextCardCode(ModulID(), QStringLiteral("TBLCARI"), QStringLiteral("FIRMAKODU")));
    SetField(QStringLiteral("FIRMATIPI"), FFirmaTipi);
    SetField(QStringLiteral("FIYATGRUBU"), 1);
    SetField(QStringLiteral("SORUMLUPERSONEL"), 1);
    for (const char* zero : {"KURUYGULAMATIPI", "UCRETTIPI", "FASONPARABIRIMI", "ANAHESAP", "DOVIZID", "TLBAKIYE",
                             "BAKIYE", "DELETED", "RISKLIMITI", "VADEFARKI", "SATISYAPILMASIN", "TAHSILATTAINDIRIMYAP",
                             "TAHSILATINDIRIMORANI"})
        SetField(QLatin1String(zero), 0);
}

void TcariKartEditDialog::LoadRecord()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !Table() || EditType() == edUnknown)
        return;
    // The work table has to exist before OpenLists, which opens bankaQ on the name stored here.
    CreateBankTable(IndexValue());
    TbaseEditDialog::LoadRecord();
    // Tested again after the base class has loaded: the steps below read and write fields of mainQ
    // and need it open.
    if (EditType() == edUnknown || !mainQ->Active())
        return;
    if (EditType() == edAdd)
        InsertDefaults();
    // A copy starts without the source's balances: no document has moved it yet.
    if (EditType() == edCopy)
        for (const char* balance : {"BAKIYE", "TLBAKIYE"})
            SetField(QLatin1String(balance), 0);
    // A price group below 1 always shows as 1.
    const TField& fiyatGrubu = mainQ->FieldByName(QStringLiteral("FIYATGRUBU"));
    if (fiyatGrubu.IsNull() || fiyatGrubu.AsInteger() < 1)
        SetField(QStringLiteral("FIYATGRUBU"), 1);
    // The main account is shown only while it is a live card; ANAHESAP stays as stored.
    const int anaHesap = mainQ->FieldByName(QStringLiteral("ANAHESAP")).AsInteger();
    // If the main account is deleted or missing, the query returns no row and the box stays empty.
    const ResultSet main =
        dm->conn().Fetch(QStringLiteral("Select FIRMAKODU, FIRMAADI FROM TBLCARI WHERE DELETED = 0 AND KARTNO = :KARTNO"),
                         {{QStringLiteral("KARTNO"), anaHesap}});
    anaHesapEdit->setText(main.rows.empty() ? QString()
                                            : main.rows.front().value(0).toString() + kSeparator +
                                                  main.rows.front().value(1).toString());
    // A password typed for the card shown before would otherwise count as a new one for this card
    // when it is saved.
    sifreEdit->clear();
    LoadImageField(mainQ->FieldByName(QStringLiteral("RESIM")), *resimEdit);
    OpenLists();
    FillDropDowns();
    mainQ->FieldByName(QStringLiteral("KARTNO")).SetDisplayFormat(QStringLiteral("#,#0"));
    for (const char* money : {"RISKLIMITI", "FASONUCRETI"})
        mainQ->FieldByName(QLatin1String(money)).SetDisplayFormat(QStringLiteral("#,#0.#0"));
    // For a new card this reads back what InsertDefaults has just written. For a loaded card it
    // takes over the card's type, which the next new card in this window then starts with.
    FFirmaTipi = mainQ->FieldByName(QStringLiteral("FIRMATIPI")).AsInteger();
    firmaTipiCB->setCurrentIndex(ComboItemOfType(FFirmaTipi));
    // Called directly because setCurrentIndex gives no signal when the index stays the same, for
    // example when two cards of one type are loaded in turn.
    ShowFasonPage();
    UpdateSaveButtons();
}

void TcariKartEditDialog::OpenLists()
{
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder();
    // The added row has KARTNO 0 and the local symbol, matching the 0 that InsertDefaults puts in
    // DOVIZID and FASONPARABIRIMI.
    OpenQuerySQL(dovizQ, QStringLiteral("Select ID, SEMBOL, KARTNO From TBLDOVIZLER Where DELETED = 0") +
                             QStringLiteral(" UNION ALL SELECT 0, ") + QuotedStr(LocalCurrencySymbol()) +
                             QStringLiteral(", 0 From ") + GetTempTableName(kEditTempTable));
    OpenQuerySQL(personelQ, PersonelListSQL(*builder));
    OpenQuerySQL(sevkQ, QStringLiteral("Select 0 AS ID, 'GENEL' AS KOD UNION ALL Select ID, ACIKLAMA From "
                                       "TBLSEVKIYATSEKILLERI"));
    // Posts from the grid go to the work table, not to TBLCARIBANKALAR. Rows with STATUS 3 are
    // filtered out, so a deleted bank disappears from the grid but stays available to the save.
    bankaQ->SetUpdateTableName(FBankaTempTableName);
    OpenQuerySQL(bankaQ, QStringLiteral("SELECT * FROM ") + FBankaTempTableName + QStringLiteral(" WHERE STATUS <> 3"));
}

void TcariKartEditDialog::FillDropDowns()
{
    QStringList groups;
    GetDataMod()->ReadAndFill(QStringLiteral("TBLCARI"), QStringLiteral("GRUPADI"), QString(), false, true, QString(),
                              groups);
    FillItems(*grupAdiCB, groups);
    QStringList unionParts;
    // Reads the values of all five code columns in one query, with KNO telling the columns apart.
    // A row ('X', 2) comes from KOD2 and goes to codes[1]. Nulls arrive as empty text and are
    // skipped.
    for (int i = 1; i <= 5; ++i)
        unionParts << QStringLiteral("Select DISTINCT KOD%1 AS KOD, %1 AS KNO From TBLCARI").arg(i);
    QList<QStringList> codes(5);
    for (const QVariantList& row : GetDataMod()->conn().Fetch(unionParts.join(QStringLiteral(" UNION "))).rows) {
        const QString value = row.value(0).toString();
        const int number = row.value(1).toInt();
        if (!value.isEmpty() && number >= 1 && number <= 5 && !codes[number - 1].contains(value))
            codes[number - 1] << value;
    }
    for (int i = 0; i < 5; ++i)
        FillItems(*ozelKodCBs[i], codes[i]);
}

void TcariKartEditDialog::FormShow()
{
    TbaseEditDialog::FormShow();
    // Comes after the base call so that whatever the base class sets for this command does not
    // stand.
    cmdLoadOldRecord->setEnabled(true);
    pages->setCurrentIndex(0);
    firmaAdiEdit->setFocus();
}

void TcariKartEditDialog::PrepareNewRecord()
{
    TbaseEditDialog::PrepareNewRecord();
    // The box is not bound to mainQ, so it would go on showing the main account of the previous
    // card.
    anaHesapEdit->clear();
    pages->setCurrentIndex(0);
    firmaAdiEdit->setFocus();
}

// Returns the picked card's KARTNO, the dialog's index field. On cancel keyValue is left
// untouched.
bool TcariKartEditDialog::SelectOldRecord(QVariant& keyValue)
{
    TSelectCari cari;
    if (!SelectCari(QString(), cari, false))
        return false;
    keyValue = cari.KartNo;
    return true;
}

// --- checking and saving ---------------------------------------------------------------------

bool TcariKartEditDialog::CheckRecord()
{
    if (!mainQ->Active())
        return false;
    // The code is tested before the password, and the first error puts the focus on its box. When
    // editing, the card's own number is passed along so that its unchanged code is not taken for a
    // duplicate; a copy passes none, so the source's code counts as taken.
    const QString code = mainQ->FieldByName(QStringLiteral("FIRMAKODU")).AsString();
    QString error;
    if (code.trimmed().isEmpty())
        error = QStringLiteral("Firma Kodu boş olamaz.\r\n\r\nLütfen kontrol edin\r\n");
    else if (CariKoduMevcut(code, EditType() == edEdit ? IndexValue().toString() : QString()))
        error = QStringLiteral("Firma Kodu mevcut.\r\n\r\nLütfen kontrol edin\r\n");
    if (!error.isEmpty()) {
        ShowErrorBox(kBadInput, error);
        firmaKoduEdit->setFocus();
        return false;
    }
    // An empty box means that the password stays as it is, so the password rules are asked only
    // about typed text.
    const QString refusal = sifreEdit->text().isEmpty() ? QString() : PasswordRefusal(sifreEdit->text());
    if (!refusal.isEmpty()) {
        ShowErrorBox(kBadInput, refusal);
        sifreEdit->setFocus();
        return false;
    }
    return true;
}

// Gives the value for INTERNETSIFRE: the hash of a typed password, or else what mainQ already
// holds, which lets a copied card keep its source's hash. An empty hash raises an error, so a
// failed hashing cannot be stored as a missing password.
QString TcariKartEditDialog::StoredPassword() const
{
    const QString typed = sifreEdit->text();
    if (typed.isEmpty())
        return mainQ->FieldByName(QStringLiteral("INTERNETSIFRE")).AsString();
    const QString hash = HashPassword(typed);
    if (hash.isEmpty())
        throw DbError(QStringLiteral("Şifre saklanamadı"));
    return hash;
}

void TcariKartEditDialog::WriteBankRows()
{
    // A row still being typed is only in the dataset. The query below reads the work table
    // directly and would miss it without this post.
    if (bankaQ->Active() && bankaQ->State() != dsBrowse)
        bankaQ->Post();
    Connection& conn = GetDataMod()->conn();
    // Column 0 is ID, 1 to 6 are the bank columns and 7 is STATUS. Rows with STATUS 0 are left out
    // because nothing about them changed.
    const ResultSet rows = conn.Fetch(QStringLiteral("Select ID, ") + kBankColumns + QStringLiteral(", STATUS FROM ") +
                                      FBankaTempTableName + QStringLiteral(" WHERE STATUS <> 0"));
    const QStringList columns = kBankColumns.split(QStringLiteral(", "));
    for (const QVariantList& row : rows.rows) {
        SqlParams values;
        // The shift by one skips ID: i = 0 takes BANKAADI from column 1, i = 5 takes SWIFTKOD from
        // column 6.
        for (int i = 0; i < columns.size(); ++i)
            values << SqlParam{columns[i], row.value(i + 1)};
        const int status = row.value(7).toInt();
        if (status == 1) {
            values << SqlParam{QStringLiteral("CARIKARTNO"), KartNo()};
            conn.Execute(QStringLiteral("INSERT INTO TBLCARIBANKALAR(CARIKARTNO, ") + kBankColumns +
                             QStringLiteral(") VALUES(:CARIKARTNO, :BANKAADI, :SUBE, :SUBEKODU, :HESAPNO, :IBANNO, "
                                            ":SWIFTKOD)"),
                         values);
        } else if (status == 2) {
            // Changed rows are found by the ID copied from the real table when the card was
            // loaded, so their link to the card needs no rewrite.
            values << SqlParam{QStringLiteral("ID"), row.value(0)};
            conn.Execute(QStringLiteral("UPDATE TBLCARIBANKALAR SET    BANKAADI = :BANKAADI, SUBE = :SUBE, "
                                        "SUBEKODU = :SUBEKODU, HESAPNO = :HESAPNO, IBANNO = :IBANNO, SWIFTKOD = :SWIFTKOD "
                                        "WHERE ID = :ID"),
                         values);
        } else if (status == 3) {
            conn.Execute(QStringLiteral("DELETE FROM TBLCARIBANKALAR WHERE ID = :ID"), {{QStringLiteral("ID"), row.value(0)}});
        }
    }
}

// Writes user fields, bank rows and the card in that order and reports failure by exception, so
// the caller's transaction has to undo the earlier steps when a later one fails.
void TcariKartEditDialog::SaveRecord()
{
    TBaseDataModule* dm = GetDataMod();
    const bool insert = EditType() == edAdd || EditType() == edCopy;
    if (!dm || !Table() || !mainQ->Active() || (!insert && EditType() != edEdit))
        return;
    // Checked again inside the transaction: another station may have stored the code since.
    if (CariKoduMevcut(mainQ->FieldByName(QStringLiteral("FIRMAKODU")).AsString(),
                       insert ? QString() : IndexValue().toString()))
        throw DbError(QStringLiteral("Firma Kodu mevcut."));
    if (UserFieldsShown())
        SaveUserFields(ModulID(), QStringLiteral("KARTNO"), *userFieldGrid, userFieldQ, KartNo());
    WriteBankRows();

    TBaseTable& table = *Table();
    // The table object is pointed at the real table before it generates the SQL; the record's
    // edits so far were made on a temporary copy.
    table.SetTableName(TableName());
    table.SetTempTable(false);
    // These columns leave the generated SQL and are added by hand below: the type comes from the
    // unbound combo, the picture is a binary parameter, and the password is hashed or left out.
    for (const char* column : {"FIRMATIPI", "RESIM", "INTERNETSIFRE"})
        DisableTableField(QLatin1String(column));
    const QString firmaTipi = QString::number(GetFirmaTipi());
    const QString password = StoredPassword();
    const bool newPassword = !sifreEdit->text().isEmpty();
    if (insert) {
        // The two texts have to list columns and values in the same order. For type 6 the values
        // read 6, :RESIM, :INTERNETSIFRE.
        table.InsertSQL(*mainQ, QStringLiteral("FIRMATIPI, RESIM, INTERNETSIFRE"),
                        firmaTipi + QStringLiteral(", :RESIM, :INTERNETSIFRE"));
    } else {
        // A balance a document changed while the card was open stays as the document left it.
        if (PBaseField id = table.FieldList().FieldByName(QStringLiteral("ID")))
            id->fVisibleInUpdate = false;
        DisableTableField(QStringLiteral("BAKIYE"));
        DisableTableField(QStringLiteral("TLBAKIYE"));
        // Without a typed password the statement does not mention INTERNETSIFRE, so the stored
        // hash is left alone.
        table.UpdateSQL(*mainQ, QStringLiteral("KARTNO = ") + QString::number(IndexValue().toInt()),
                        QStringLiteral("FIRMATIPI = ") + firmaTipi + QStringLiteral(", RESIM = :RESIM") +
                            (newPassword ? QStringLiteral(", INTERNETSIFRE = :INTERNETSIFRE") : QString()));
    }
    exQ->SetSQLText(table.Text());
    // Without a picture the parameter is a null of type byte array, which keeps it binary and
    // empties the column.
    exQ->ParamByName(QStringLiteral("RESIM")) = resimEdit->HasPicture() ? QVariant(PictureToBytes(resimEdit))
                                                                       : QVariant(QMetaType(QMetaType::QByteArray));
    // The parameter exists only in these two cases, so it is set under the same condition that put
    // it in the SQL. An empty password is stored as null.
    if (insert || newPassword)
        exQ->ParamByName(QStringLiteral("INTERNETSIFRE")) = password.isEmpty() ? QVariant() : QVariant(password);
    exQ->ExecSQL();
    SaveLog();
}

// --- handlers ----------------------------------------------------------------------------------

void TcariKartEditDialog::ShowFasonPage()
{
    // Items 3 and 4 are the contract work types, codes 6 and 7. With no selection the index is -1
    // and the tab is hidden.
    const int item = firmaTipiCB->currentIndex();
    pages->setTabVisible(pages->indexOf(fasonPage), item == 3 || item == 4);
}

void TcariKartEditDialog::UpdateSaveButtons()
{
    // May run while mainQ is closed, hence the null case. isHidden is asked instead of isVisible,
    // since a button counts as not visible until its window is shown. A code of blanks enables OK
    // here and is refused by CheckRecord, which trims it.
    const TField* code = mainQ->Active() ? mainQ->FindField(QStringLiteral("FIRMAKODU")) : nullptr;
    const bool canSave = code && !code->AsString().isEmpty() && !okButton->isHidden();
    cmdOK->setEnabled(canSave);
    okButton->setEnabled(canSave);
    ShowFasonPage();
}

void TcariKartEditDialog::SelectAnaHesap()
{
    // Only accounts of type 1 or 2, seller or buyer and seller, are offered as a main account.
    TSelectCari cari;
    if (!SelectCari(QStringLiteral("TBLCARI.FIRMATIPI IN (1,2)"), cari, true))
        return;
    SetField(QStringLiteral("ANAHESAP"), cari.KartNo);
    anaHesapEdit->setText(cari.FirmaKodu + kSeparator + cari.FirmaAdi + kSeparator + cari.FirmaUnvani);
}

void TcariKartEditDialog::ClearAnaHesap()
{
    // 0 stands for no main account, the same value a new card gets.
    SetField(QStringLiteral("ANAHESAP"), 0);
    anaHesapEdit->clear();
}

void TcariKartEditDialog::SelectReferans(bool kefil)
{
    if (EditType() != edAdd && EditType() != edCopy && EditType() != edEdit)
        return;
    // Every account picker keeps to the user's account filter.
    const QString filter = ActiveCariFiltre();
    // As in CariOzetSQL, the table prefix is put before the filter, which therefore has to begin
    // with a column name.
    const QString sql = QStringLiteral("Select ID, FIRMAKODU, FIRMAADI, FIRMAUNVANI, YETKILI,  TELEFON1 FROM TBLCARI "
                                       "Where DELETED = 0") +
                        (filter.isEmpty() ? QString() : QStringLiteral(" AND TBLCARI.") + filter) +
                        QStringLiteral(" ORDER BY FIRMAKODU");
    QString chosen;
    if (!SelectFromSQL(sql, QStringLiteral("FIRMAKODU;FIRMAADI;FIRMAUNVANI;YETKILI;TELEFON1"),
                       QStringLiteral("Firma Kodu; Firma Adı; Firma Ünvanı; Yetkili; Telefon"), QStringLiteral("ID"),
                       QString(), QString(), false, chosen))
        return;
    // The picker returns just the ID, so name and phone are read afterwards. They are copied as
    // text with no link to the account, so later changes to that account do not show on this card.
    const ResultSet row = GetDataMod()->conn().Fetch(
        QStringLiteral("Select FIRMAUNVANI, TELEFON1 FROM TBLCARI WHERE ID = :ID"), {{QStringLiteral("ID"), chosen.toInt()}});
    if (row.rows.empty())
        return;
    SetField(kefil ? QStringLiteral("KEFIL") : QStringLiteral("REFERANS"), row.rows.front().value(0));
    SetField(kefil ? QStringLiteral("KEFILTEL") : QStringLiteral("REFERANSTEL"), row.rows.front().value(1));
}

void TcariKartEditDialog::CopyInvoiceAddress()
{
    // The code box being read-only is used as the sign that the card is only viewed; toggling the
    // check box then changes nothing.
    if (!mainQ->Active() || mainQ->State() == dsInactive || firmaKoduEdit->isReadOnly())
        return;
    // Existing delivery values are replaced, and an empty invoice field empties its counterpart.
    for (const auto& [from, to] : QList<std::pair<const char*, const char*>>{{"ADRES", "SEVKADRES"},
                                                                            {"POSTAKODU", "SEVKPOSTAKODU"},
                                                                            {"ILCE", "SEVKILCE"},
                                                                            {"SEHIR", "SEVKSEHIR"},
                                                                            {"ULKE", "SEVKULKE"}})
        SetField(QLatin1String(to), mainQ->FieldByName(QLatin1String(from)).Value());
}

void TcariKartEditDialog::GrupBilgisiAl()
{
    if (!mainQ->Active() || !GetDataMod())
        return;
    Connection& conn = GetDataMod()->conn();
    const ResultSet groups = conn.Fetch(QStringLiteral("Select ID, ACIKLAMA From TBLCARIGRUPLAR"));
    if (groups.rows.empty())
        return;
    // The first group is preset, so a single group is applied without asking. With several, the
    // user chooses, and cancelling leaves the card as it was.
    QString chosen = groups.rows.front().value(0).toString();
    if (groups.rows.size() > 1 &&
        !SelectFromSQL(QStringLiteral("Select ID, ACIKLAMA From TBLCARIGRUPLAR"), QStringLiteral("ACIKLAMA"),
                       QStringLiteral("Grup Adı"), QStringLiteral("ID"), QStringLiteral("Açıklama"),
                       QStringLiteral("ACIKLAMA"), false, chosen))
        return;
    const ResultSet group =
        conn.Fetch(QStringLiteral("Select * from TBLCARIGRUPLAR WHERE ID = :ID"), {{QStringLiteral("ID"), chosen.toInt()}});
    if (group.rows.empty())
        return;
    // Columns are matched by name without regard to case, so their order in the group table does
    // not matter. A null in the group is passed on as well and replaces the card's value.
    for (int i = 0; i < group.columns.size(); ++i)
        if (kGroupColumns.contains(group.columns[i].name, Qt::CaseInsensitive))
            SetField(group.columns[i].name.toUpper(), group.rows.front().value(i));
}

// Puts the picture in the RESIM field too, so the dataset knows of the change, although SaveRecord
// takes the bytes from resimEdit. If no picture is chosen, the field is not touched.
void TcariKartEditDialog::LoadPicture(const QString& fileName)
{
    if (ChoosePicture(*resimEdit, QStringLiteral("Resim Dosyaları(*.jpg;*.jpeg;*.bmp;*.png)|*.jpg;*.jpeg;*.bmp;*.png"),
                      fileName))
        SetField(QStringLiteral("RESIM"), PictureToBytes(resimEdit));
}

void TcariKartEditDialog::DeleteBankRow()
{
    if (!bankaQ->Active() || bankaQ->IsEmpty() || !bankaGrid->Editable())
        return;
    // A row still being inserted is not in the work table yet, so cancelling it is enough and no
    // question is asked.
    if (bankaQ->State() == dsInsert) {
        bankaQ->Cancel();
        return;
    }
    // An open edit is finished first, because the statement below changes the table behind the
    // dataset and the refresh rereads it.
    if (bankaQ->State() == dsEdit)
        bankaQ->Post();
    TCommonMainForm* main = GetMainForm();
    if (!(main ? main->ConfirmDelete() : ConfirmDelete()))
        return;
    const int indexId = bankaQ->FieldByName(QStringLiteral("INDEXID")).AsInteger();
    // STATUS 0 and 2 have a row in the real table and are marked 3 so that the save deletes it.
    // STATUS 1 exists only in the work table and is removed at once.
    const bool stored = bankaQ->FieldByName(QStringLiteral("STATUS")).AsInteger() != 1;
    GetDataMod()->conn().Execute(
        (stored ? QStringLiteral("UPDATE ") + FBankaTempTableName + QStringLiteral(" SET STATUS = 3")
                : QStringLiteral("DELETE FROM ") + FBankaTempTableName) +
            QStringLiteral(" WHERE INDEXID = :INDEXID"),
        {{QStringLiteral("INDEXID"), indexId}});
    // Needed because the change bypassed bankaQ; rereading applies the STATUS <> 3 filter and
    // takes the row out of the grid.
    bankaQ->Refresh();
}

// --- the launcher ------------------------------------------------------------------------------

bool EditCariKart(int kartNo, TEditType editType)
{
    TcariKartEditDialog editor(MainForm());
    // Index field, card number and mode are set before the dialog runs, since LoadRecord depends
    // on them to find the card and decide between new, copy and edit.
    editor.SetIndexField(QStringLiteral("KARTNO"));
    editor.SetIndexValue(kartNo);
    editor.SetEditType(editType);
    if (Presenter().RunDialog(editor) != QDialog::Accepted)
        return false;
    // The lists are given by class name, so this code needs neither of their headers. After a
    // cancel they are not read again.
    RefreshHostedList({QStringLiteral("zd::TcariKartlarFrm"), QStringLiteral("zd::TcariKartlarOzetFrm")}, editType);
    return true;
}

}  // namespace zd
