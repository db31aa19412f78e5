/*
 * Turns the invoice editor into a cash sale window that stays open and takes one sale after
 * another. The constructor hides the rows a counter sale does not need, adds bank, till and
 * payment rows, and replaces the toolbar with large buttons and the total. Saving and printing go
 * through the inherited SaveDocument, whose insert step also records the payment. After a stored
 * sale StartNextSale empties the work tables and opens a new document, so the window never has to
 * be closed between customers.
 */
#include "documents/pesinsatis.h"

#include "documents/belgeyazdir.h"
#include "documents/hareketsql.h"
#include "documents/selectfailure.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/editorparts.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/verticalgrid.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QToolBar>

namespace zd {

namespace {

// The field stores the value of the key column while the row shows the other column of the same
// list.
TcxEditorRow* AddLookupRow(TcxVerticalGrid& grid, const char* field, const QString& caption, TDataSet* list,
                           const char* key, const char* shown)
{
    TcxEditorRow* row = grid.AddRow(QStringLiteral("row") + QLatin1String(field), caption, TcxEditorRow::Lookup);
    row->SetFieldName(QLatin1String(field));
    row->SetLookup(list, QLatin1String(key), QLatin1String(shown));
    return row;
}

}  // namespace

// The base constructor has already built the grid, actions and toolbar that BuildCashWindow
// changes. Both queries start without a connection and get one in FormShow; they belong to the
// window and are deleted with it.
TpesinSatisFaturasi::TpesinSatisFaturasi(QWidget* parent, const TFaturaFormKind& kind)
    : TFaturaForm(parent, kind), bankaQ(new TQuery(nullptr, this)), kasaQ(new TQuery(nullptr, this))
{
    bankaQ->setObjectName(QStringLiteral("bankaQ"));
    kasaQ->setObjectName(QStringLiteral("kasaQ"));
    BuildCashWindow();
}

void TpesinSatisFaturasi::BuildCashWindow()
{
    // A row this kind of invoice does not have is skipped. TUTARI is hidden because the strip
    // shows the total in large type.
    for (const char* field : {"PARABIRIMI", "KUR", "GUN", "VADE", "OZELKOD1", "OZELKOD2", "OZELKOD3", "OZELKOD4", "OZELKOD5",
                              "BAKIYE", "TUTARI", "CARIDOVIZTUTARI"})
        if (TcxEditorRow* row = mainGrid->RowByName(QStringLiteral("row") + QLatin1String(field)))
            row->SetVisible(false);
    detayGrid->hide();
    // BANKAID holds the bank's KARTNO, while KASAID below holds the till's ID. Code that reads
    // them has to join on the matching column.
    AddLookupRow(*mainGrid, "BANKAID", QStringLiteral("Banka"), bankaQ, "KARTNO", "BANKA");
    AddLookupRow(*mainGrid, "KASAID", QStringLiteral("Kasa"), kasaQ, "ID", "KASAADI");
    TcxEditorRow* odeme = mainGrid->AddRow(QStringLiteral("rowODEME"), QStringLiteral("Ödeme Şekli"));
    odeme->SetFieldName(QStringLiteral("ODEME"));
    // ODEME is stored as 0 for cash and 1 for a credit card.
    odeme->SetImageComboItems({{QStringLiteral("Nakit"), 0, -1}, {QStringLiteral("Kredi Kartı"), 1, -1}});
    mainGrid->AddRow(QStringLiteral("rowODEMETUTARI"), QStringLiteral("Ödeme Tutarı"), TcxEditorRow::Float)
        ->SetFieldName(QStringLiteral("ODEMETUTARI"));

    cmdPrint->setText(QStringLiteral("Yazdır && Kaydet"));
    // The base handlers close the window after a save. Left connected, they would run besides the
    // ones below and end the counter session after the first sale.
    disconnect(cmdSave, &QAction::triggered, this, &ThareketForm::cmdSaveExecute);
    disconnect(cmdPrint, &QAction::triggered, this, &ThareketForm::cmdPrintExecute);
    connect(cmdSave, &QAction::triggered, this, &TpesinSatisFaturasi::cmdSaveExecute);
    connect(cmdPrint, &QAction::triggered, this, &TpesinSatisFaturasi::cmdPrintExecute);
    cmdTemizle = new QAction(QStringLiteral("Temizle"), this);
    cmdTemizle->setObjectName(QStringLiteral("cmdTemizle"));
    cmdSave->setIcon(LargeGlyph(7));
    cmdPrint->setIcon(LargeGlyph(40));
    cmdTemizle->setIcon(LargeGlyph(12));
    connect(cmdTemizle, &QAction::triggered, this, &TpesinSatisFaturasi::cmdTemizleExecute);
    addAction(cmdTemizle);

    // The counter's own strip: three large buttons and the total, readable from afar.
    HareketToolbar->hide();
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("ozelPanel"));
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    ozel1 = new QToolBar(QStringLiteral("Özel 1"), strip);
    ozel1->setObjectName(QStringLiteral("ozel1"));
    ozel1->setIconSize(QSize(32, 32));
    ozel1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ozel1->addActions({cmdSave, cmdPrint, cmdTemizle});
    stripLayout->addWidget(ozel1);
    stripLayout->addStretch(1);
    auto* total = new TcxDBTextEdit(strip);
    total->setObjectName(QStringLiteral("cxDBLabel1"));
    total->DataBinding().SetDataSet(baslikQ);
    total->DataBinding().SetDataField(QStringLiteral("TUTARI"));
    total->SetDisplayFormat(QStringLiteral("#,##0.00"));
    total->SetReadOnly(true);
    total->setFrame(false);
    total->setFocusPolicy(Qt::NoFocus);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(48);
    font.setBold(true);
    total->setFont(font);
    total->setMinimumWidth(420);
    // Kept in a member so that the total stays reachable after the strip is built.
    cxDBLabel1 = total;
    stripLayout->addWidget(total);
    // Position 1 puts the strip second in the window's layout, after its first item.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(1, strip);
}

void TpesinSatisFaturasi::FormShow()
{
    // The connection is set before the base shows the window, so both queries are ready when the
    // lists open below.
    for (TQuery* query : {bankaQ, kasaQ})
        SetConnection(query);
    TFaturaForm::FormShow();
    if (!GetDataMod())
        return;
    // Each list on its own: without the banks the window still takes a cash sale.
    const std::pair<QString, TQuery*> lists[] = {
        {QStringLiteral("Select ID, KARTNO, BANKAKODU, BANKAADI AS BANKA, SUBE, HESAPNO from TBLBANKALAR WHERE ") +
             Table()->WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) + QStringLiteral(" = 0"),
         bankaQ},
        {QStringLiteral("Select ID, KASAADI, ACIKLAMA From TBLKASALAR WHERE DELETED = 0"), kasaQ},
    };
    for (const auto& [sql, query] : lists)
        RunWindowSelects([&] { OpenSQL(sql, query); });
    // The lookup rows were added while their lists were closed, so the grid is told to update once
    // the lists are filled.
    mainGrid->RowsChanged();
}

// These columns are added to the header's field list after the base ones, so that the rows bound
// to them have a field to edit.
void TpesinSatisFaturasi::AddBaslikFields()
{
    TFaturaForm::AddBaslikFields();
    TBaseFieldList& fields = Table()->FieldList();
    for (const char* name : {"BANKAID", "KASAID", "ODEME"})
        fields.AddField(QLatin1String(name), ftInteger, fkData, 0, 0, QStringLiteral("0"), false, false);
    fields.AddField(QStringLiteral("ODEMETUTARI"), ftFloat, fkData, 0, 4, QStringLiteral("0"), false, false);
}

void TpesinSatisFaturasi::DisableBaslikFields(bool flag)
{
    TFaturaForm::DisableBaslikFields(flag);
    // The paid amount lives in the window only; the stored header has no such column.
    Table()->DisableField(QStringLiteral("ODEMETUTARI"));
}

// The account is reset before the base creates the header, so the last customer cannot carry over.
// The update follows because it needs the row to exist: due today, 0 days, zero balance, bank and
// till 1, payment in cash, account -1.
void TpesinSatisFaturasi::NewDocument()
{
    FCariKart = TSelectCari();
    FCariKart.KartNo = -1;
    TFaturaForm::NewDocument();
    ExecSQL(NewFaturaDefaultsUpdate(*Table(), BaslikTableName(), Clock::Today(), 0, QStringLiteral("0.00"),
                                    QStringLiteral(", DOVIZID = 0, BANKAID = 1, KASAID = 1, ODEME = 0, CARIID = -1") +
                                        GetNewBaslikDefaults()));
}

// The paid amount follows the total: when TUTARI becomes 250, ODEMETUTARI becomes 250 too,
// replacing an amount typed before. A notice without a field is ignored, and so is the one for
// ODEMETUTARI itself, so the assignment cannot loop.
void TpesinSatisFaturasi::DoBaslikDataChange(TDataSet& sender, TField* field)
{
    TFaturaForm::DoBaslikDataChange(sender, field);
    if (!field || field->FieldName().compare(QLatin1String("TUTARI"), Qt::CaseInsensitive) != 0)
        return;
    EditRow(*baslikQ);
    Baslik(QStringLiteral("ODEMETUTARI")).SetValue(field->AsFloat());
}

void TpesinSatisFaturasi::InsertDocument()
{
    // The invoice goes first so that the payment is recorded for a document already written. Both
    // run in SaveDocument's transaction: if the payment raises, the invoice is undone with it.
    TFaturaForm::InsertDocument();
    SaveTahsilat();
}

// The order matters: the queries are closed before their tables are emptied, and the old number is
// released before NewDocument sets up the next sale. Setting FBelgeID to -1 makes the next save an
// insert instead of an update of the sale just stored.
void TpesinSatisFaturasi::StartNextSale(bool withLine)
{
    for (TQuery* query : {baslikQ, detayQ})
        query->Close();
    for (const QString& table : {BaslikTableName(), DetayTableName()})
        ExecSQL(QStringLiteral("DELETE FROM ") + table);
    // The sale's number is free again, or already its stored invoice's.
    bool reserved = true;
    ReleaseDocumentNumber(*this, reserved, GetModulNo(), FIslemNo, FMainTableName);
    FBelgeID = -1;
    FSaved = false;
    NewDocument();
    OpenDocument();
    if (withLine)
        AddLine();
}

void TpesinSatisFaturasi::ResetDocument()
{
    StartNextSale(true);
}

void TpesinSatisFaturasi::cmdSaveExecute()
{
    // A refused or failed save keeps the sale to be corrected; only a stored one makes way.
    if (SaveDocument())
        ResetDocument();
}

void TpesinSatisFaturasi::cmdPrintExecute()
{
    // The type is checked before saving, so a document that cannot be printed is not stored by
    // this command.
    if (GetIslemTipi() <= 0 || !SaveDocument())
        return;
    FBelgeID = FIslemNo;
    ShowBelgeYazdir(GetIslemTipi(), FIslemNo, true);
    // Comes last because it starts a new document, while printing still needs the number of the
    // stored one.
    ResetDocument();
}

void TpesinSatisFaturasi::cmdTemizleExecute()
{
    if (!ConfirmDelete())
        return;
    // Both guards last until the method returns, so they cover the whole replacement of header and
    // lines. No first line is added here, unlike after a stored sale.
    ControlsGuard header(*baslikQ);
    ControlsGuard lines(*detayQ);
    StartNextSale(false);
}

}  // namespace zd
