/*
 * Shows the cash book of one day, filtered by cash box, currency and document type, with the
 * balance carried over, the day's own and their sum. The filter rows hold the state: Filtre turns
 * their texts into keys, and RefreshKasaHareketleri builds the selects from it and reloads the
 * figures and both grids. A changed filter row leads to that reload once FShown is set, so the
 * date commands mostly just set the date row. A detail row opens in the editor of the document it
 * came from, while deleting here is limited to one type of movement.
 */
#include "finance/cash/kasaislemlist.h"

#include "finance/cash/kasahareketfrm.h"
#include "finance/cash/kasakayit.h"
#include "framework/core/islemler.h"
#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/inputdialogs.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/operations/pickers.h"
#include "framework/operations/zdislemler.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/navbar.h"
#include "platform/ui/verticalgrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// The order matters: Filtre takes the position less 1 as the document type, so TÜMÜ gives -1,
// NAKİT 0, ÇEK 1, SENET 2 and VİSA 3.
const QStringList kEvrakTipleri = {QStringLiteral("TÜMÜ"), QStringLiteral("NAKİT"), QStringLiteral("ÇEK"),
                                   QStringLiteral("SENET"), QStringLiteral("VİSA")};

QString DateText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

QDate ParseDate(const QString& text)
{
    // The formats are tried in turn and the first that fits the whole trimmed text wins; the time
    // of day is dropped. A text like 05.03.2024 fails the first four and is read by the last. If
    // none fits, the result is an invalid date, which the caller has to check.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"), QStringLiteral("dd.MM.yyyy HH:mm:ss"),
                                  QStringLiteral("dd.MM.yyyy")})
        if (const QDateTime date = QDateTime::fromString(text.trimmed(), format); date.isValid())
            return date.date();
    return QDate();
}

double Sum(const TQuery& q, const char* field)
{
    // Reads the field from the current row and adds no rows together; a field the query does not
    // have counts as 0.
    const TField* f = q.FindField(QLatin1String(field));
    return f ? f->AsFloat() : 0;
}

GridColumn& Money(GridColumn& column)
{
    column.displayFormat = QStringLiteral("#,#0.#0");
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

}  // namespace

TkasaIslemListFrm::TkasaIslemListFrm(QWidget* parent)
    : TBaseListForm(parent), toplamQ(new TQuery(nullptr, this)), kasaQ(new TQuery(nullptr, this)), pbQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("kasaIslemListFrm"));
    setWindowTitle(QStringLiteral("Kasa İşlemleri"));
    SetModulID(kKasaHareketModul);
    SetTableName(QStringLiteral("TBLKASAHAREKET"));
    SetKeyField(QStringLiteral("ID"));
    SetIndexField(QStringLiteral("ID"));
    SetActionCaption(QStringLiteral("Kasa İşlemi"));
    mainDS = detailQ;
    FUseRaporMenu = false;
    FUseTemplateMenu = false;

    // Adding the action to the form lets its shortcut work without a menu or toolbar holding it.
    const auto action = [this](const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        return a;
    };
    cmdKasaTanimlari = action("cmdKasaTanimlari", QStringLiteral("Kasa Tanımları"));
    cmdKasaIslemleri = action("cmdKasaIslemleri", QStringLiteral("Kasa İşlemleri"));
    cmdYeniKasaIslemi = action("cmdYeniKasaIslemi", QStringLiteral("Yeni Kasa İşlemi"));
    cmdPrevDate = action("cmdPrevDate", QStringLiteral("Önceki Gün"));
    cmdNextDate = action("cmdNextDate", QStringLiteral("Sonraki Gün"));
    cmdTarihGir = action("cmdTarihGir", QStringLiteral("Tarih Gir"));
    cmdTarihSec = action("cmdTarihSec", QStringLiteral("Hareket Tarihleri"));
    cmdPrevDate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    cmdNextDate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    connect(cmdKasaTanimlari, &QAction::triggered, this, [this] { OnKasa(0); });
    connect(cmdKasaIslemleri, &QAction::triggered, this, [this] { OnKasa(1); });
    connect(cmdYeniKasaIslemi, &QAction::triggered, this, [this] { OnKasa(2); });
    connect(cmdPrevDate, &QAction::triggered, this, [this] { OnKasaDate(-1); });
    connect(cmdNextDate, &QAction::triggered, this, [this] { OnKasaDate(1); });
    connect(cmdTarihGir, &QAction::triggered, this, [this] { TarihButtonClick(1); });
    connect(cmdTarihSec, &QAction::triggered, this, [this] { TarihButtonClick(2); });
    // The book has no card editor: its group of record commands gives way to the cash commands.
    myNavBar->SetExpanded(0, false);
    myNavBar->GroupHeader(0)->hide();
    const int group = myNavBar->AddGroup(QStringLiteral("Kasa İşlemleri"));
    for (QAction* a : {cmdKasaTanimlari, cmdKasaIslemleri, cmdYeniKasaIslemi, cmdPrevDate, cmdNextDate, cmdTarihGir,
                       cmdTarihSec})
        myNavBar->AddLink(group, a);

    // The card panel gives its place to the filter and the totals.
    masterGrid->hide();
    auto* top = new QWidget;
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    cxVerticalGrid1 = new TcxVerticalGrid(top);
    cxVerticalGrid1->setObjectName(QStringLiteral("cxVerticalGrid1"));
    topLayout->addWidget(cxVerticalGrid1, 1);
    auto* totals = new QWidget(top);
    totals->setObjectName(QStringLiteral("toplamPanel"));
    auto* totalsLayout = new QVBoxLayout(totals);
    totalsLayout->setContentsMargins(0, 0, 0, 0);
    totalsLayout->addWidget(new QLabel(QStringLiteral("Kasa Toplamı"), totals));
    toplamGrid = new TcxGrid(totals);
    toplamGrid->setObjectName(QStringLiteral("toplamGrid"));
    toplamGrid->SetDataSet(toplamQ);
    toplamGrid->AddColumn(QStringLiteral("EVRAK"), QStringLiteral("Evrak"), 90);
    Money(toplamGrid->AddColumn(QStringLiteral("TOPLAM"), QStringLiteral("Kasa Toplamı"), 120));
    toplamGrid->AddColumn(QStringLiteral("PB"), QStringLiteral("PB"), 50);
    totalsLayout->addWidget(toplamGrid, 1);
    topLayout->addWidget(totals, 1);
    // The panel was created without a parent; the splitter takes ownership of it here and places
    // it before its other panes. The cast relies on mainPage sitting directly in a splitter.
    static_cast<QSplitter*>(mainPage->parentWidget())->insertWidget(0, top);

    mainPage->setTabText(0, QStringLiteral("Kasa Hareketleri"));
    detayGrid->AddColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 90);
    detayGrid->AddColumn(QStringLiteral("KASAADI"), QStringLiteral("Kasa"), 120);
    detayGrid->AddColumn(QStringLiteral("EVRAKTIPI"), QStringLiteral("Evrak Tipi"), 90);
    detayGrid->AddColumn(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem"), 140);
    detayGrid->AddColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 230);
    Money(detayGrid->AddColumn(QStringLiteral("GIREN"), QStringLiteral("Giren"), 100));
    Money(detayGrid->AddColumn(QStringLiteral("CIKAN"), QStringLiteral("Çıkan"), 100));
    detayGrid->AddColumn(QStringLiteral("PB"), QStringLiteral("PB"), 50);
    BuildFilterRows();
    // Record commands have no place in the book: movements are entered through the cash commands,
    // and opened or deleted through their detail row.
    for (QAction* a : {cmdNew, cmdEdit, cmdCopy, cmdView, cmdDelete, cmdSearch, cmdSelect})
        HideAction(a);
}

void TkasaIslemListFrm::BuildFilterRows()
{
    kasaRow = cxVerticalGrid1->AddRow(QStringLiteral("kasaRow"), QStringLiteral("Kasa"), TcxEditorRow::PickList);
    tarihRow = cxVerticalGrid1->AddRow(QStringLiteral("tarihRow"), QStringLiteral("Tarih"), TcxEditorRow::Date);
    pbRow = cxVerticalGrid1->AddRow(QStringLiteral("pbRow"), QStringLiteral("Para Birimi"), TcxEditorRow::PickList);
    islemRow = cxVerticalGrid1->AddRow(QStringLiteral("islemRow"), QStringLiteral("Evrak Tipi"), TcxEditorRow::PickList);
    islemRow->SetItems(kEvrakTipleri);
    devredenRow = cxVerticalGrid1->AddRow(QStringLiteral("devredenRow"), QStringLiteral("Devir"));
    bugunRow = cxVerticalGrid1->AddRow(QStringLiteral("bugunRow"), QStringLiteral("Bugün"));
    toplamRow = cxVerticalGrid1->AddRow(QStringLiteral("toplamRow"), QStringLiteral("Kasa Toplamı"));
    // These rows show results written by RefreshKasaHareketleri. They are not input, and
    // FilterValueChanged passes over them so that writing them does not start another reload.
    for (TcxEditorRow* row : {devredenRow, bugunRow, toplamRow})
        row->SetReadOnly(true);
    toplamRow->SetHighlighted(true);
    cxVerticalGrid1->SetCaptionWidth(110);
    connect(cxVerticalGrid1, &TcxVerticalGrid::ValueChanged, this, &TkasaIslemListFrm::FilterValueChanged);
}

void TkasaIslemListFrm::FormShow()
{
    TBaseListForm::FormShow();
    // The lists must be filled first, since the starting values are their first items. FShown is
    // still false while the four values are set, so they cause no reloads of their own and the
    // single call at the end does the work.
    OpenLists();
    kasaRow->SetValue(kasaRow->Items().value(0));
    pbRow->SetValue(pbRow->Items().value(0));
    islemRow->SetValue(kEvrakTipleri.first());
    tarihRow->SetValue(QDateTime(Clock::Today(), QTime(0, 0)));
    FShown = true;
    RefreshKasaHareketleri();
}

void TkasaIslemListFrm::OpenLists()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    // Texts and keys are appended in the same pass, so item i of the row belongs to key i of the
    // list. KeyOfRow depends on this, and the keys are cleared so that a second filling does not
    // shift them.
    const auto fill = [dm](TQuery& q, const QString& sql, const char* key, const char* shown, TcxEditorRow& row,
                           QList<int>& keys) {
        dm->openQuery(sql, &q);
        QStringList items;
        keys.clear();
        for (q.First(); !q.Eof(); q.Next()) {
            items << q.FieldByName(QLatin1String(shown)).AsString();
            keys << q.FieldByName(QLatin1String(key)).AsInteger();
        }
        row.SetItems(items);
    };
    // The added first select stands for all cash boxes under key 0, the value Filtre falls back
    // to.
    fill(*kasaQ,
         QStringLiteral("SELECT 0 AS ID, 'TÜMÜ' AS KASAADI, 'TÜM KASALAR' AS ACIKLAMA UNION ALL Select ID, KASAADI, "
                        "ACIKLAMA From TBLKASALAR WHERE DELETED = 0"),
         "ID", "KASAADI", *kasaRow, FKasaKeys);
    // Currencies are keyed by KARTNO, not by ID. Key 0 is taken by the local currency, so the row
    // for all currencies uses -1.
    fill(*pbQ,
         QStringLiteral("SELECT -1 AS ID, 'TÜMÜ' AS SEMBOL, -1 AS KARTNO UNION ALL Select ID, SEMBOL, KARTNO From "
                        "TBLDOVIZLER Where DELETED = 0 UNION ALL SELECT 0, ") +
             QuotedStr(LocalCurrencySymbol()) + QStringLiteral(", 0"),
         "KARTNO", "SEMBOL", *pbRow, FPbKeys);
}

int TkasaIslemListFrm::KeyOfRow(const TcxEditorRow* row, const QList<int>& keys, int all)
{
    // The row holds only the shown text, so its position is looked up and used in the key list.
    // With items TÜMÜ, A, B and keys 0, 4, 7, the text B is at 2 and gives 7. A text not in the
    // list gives the value for all, and of equal texts the first one counts.
    const qsizetype index = row->Items().indexOf(row->Value().toString());
    return index < 0 ? all : keys.value(index, all);
}

TKasaFiltre TkasaIslemListFrm::Filtre() const
{
    TKasaFiltre filtre;
    filtre.tarih = tarihRow->Value().toDate();
    filtre.kasa = KeyOfRow(kasaRow, FKasaKeys, 0);
    filtre.paraBirimi = KeyOfRow(pbRow, FPbKeys, -1);
    filtre.evrakTipi = int(kEvrakTipleri.indexOf(islemRow->Value().toString())) - 1;
    // A text outside the list has position -1 and so comes out as -2; it is raised to -1 and
    // treated like TÜMÜ.
    filtre.evrakTipi = std::max(filtre.evrakTipi, -1);
    return filtre;
}

void TkasaIslemListFrm::SetTarih(const QDate& tarih)
{
    // An invalid date empties the row, after which RefreshKasaHareketleri does nothing until a
    // date is set again.
    tarihRow->SetValue(tarih.isValid() ? QVariant(QDateTime(tarih, QTime(0, 0))) : QVariant());
}

void TkasaIslemListFrm::FilterValueChanged(TcxEditorRow* row)
{
    // The sender is compared with the four input rows, as the result rows live in the same grid
    // and report through the same signal.
    if (FShown && (row == kasaRow || row == tarihRow || row == pbRow || row == islemRow))
        RefreshKasaHareketleri();
}

void TkasaIslemListFrm::RefreshKasaHareketleri()
{
    TBaseDataModule* dm = GetDataMod();
    TCommonMainForm* main = GetMainForm();
    const TKasaFiltre filtre = Filtre();
    // Without a valid date nothing is queried, and the figures and grids keep what they last
    // showed.
    if (!dm || !main || !filtre.tarih.isValid())
        return;
    const std::unique_ptr<TBaseTable> d = main->CreateTableBuilder();
    mainLabel->setText(kasaRow->DisplayText() + QStringLiteral(" [") + DateText(filtre.tarih) + u']');
    main->SetStatusText(QStringLiteral("Kasa: ") + DateText(filtre.tarih));

    // This query belongs to the data module and is only borrowed, so both figures are copied out
    // before it is closed and its text cleared.
    TQuery& q = dm->tempQuery();
    dm->openQuery(KasaDevirSql(*d, filtre), &q);
    const double devreden = Sum(q, "DEVREDEN");
    const double bugun = Sum(q, "BUGUN");
    dm->closeQ(&q);
    q.SQL().clear();
    devredenRow->SetValue(BakiyeToText(devreden));
    bugunRow->SetValue(BakiyeToText(bugun));
    // The total is worked out here and not queried: 1000 carried over and -250 for the day show
    // 750.
    toplamRow->SetValue(BakiyeToText(devreden + bugun));

    const QString local = LocalCurrencySymbol();
    // Both grids are held still until both queries are open again, so they do not follow the rows
    // while these are being replaced.
    toplamQ->DisableControls();
    detailQ->DisableControls();
    dm->openQuery(KasaToplamSql(*d, filtre, local), toplamQ);
    dm->openQuery(KasaDetaySql(*d, filtre, local), detailQ);
    toplamQ->EnableControls();
    detailQ->EnableControls();
    ActionList1Update();
}

void TkasaIslemListFrm::ActionList1Update()
{
    TBaseListForm::ActionList1Update();
    // Set after the base has updated its own actions; the new-movement command is the one here
    // that depends on a right.
    cmdYeniKasaIslemi->setEnabled(HasRight(RightNew));
}

void TkasaIslemListFrm::TarihButtonClick(int button)
{
    // The date in the filter is the starting point, or today when the filter has none. Button 1
    // lets the user type a date; any other value offers the dates that have movements.
    QDate tarih = Filtre().tarih.isValid() ? Filtre().tarih : Clock::Today();
    if (button == 1) {
        QString kinds;
        if (!InputDate(QStringLiteral("Tarihi Girin"), tarih, false, kinds))
            return;
    } else {
        QString chosen;
        // A cancelled choice or a text ParseDate cannot read leaves the filter as it was.
        if (!SelectFromSQL(QStringLiteral("SELECT DISTINCT(TARIH) AS TARIH FROM KASAHAREKET"), QStringLiteral("TARIH"),
                           QStringLiteral("Tarih"), QStringLiteral("TARIH"), QString(), QString(), false, chosen) ||
            !ParseDate(chosen).isValid())
            return;
        tarih = ParseDate(chosen);
    }
    detayGrid->setFocus();
    cxVerticalGrid1->setFocus();
    // Setting the date the row already has would not count as a change and so would not reload,
    // which is why that case reloads directly. Another date reloads through FilterValueChanged.
    if (tarih == Filtre().tarih)
        RefreshKasaHareketleri();
    else
        SetTarih(tarih);
}

void TkasaIslemListFrm::OnKasaDate(int days)
{
    // Steps across month and year ends: -1 on the first of a month gives the last day of the month
    // before. An empty date row stays empty.
    const QDate tarih = Filtre().tarih;
    if (tarih.isValid())
        SetTarih(tarih.addDays(days));
}

void TkasaIslemListFrm::OnKasa(int tag)
{
    TCommonMainForm* main = GetMainForm();
    // Tag 2 enters a new movement and needs no reload here, because the dialog refreshes this list
    // itself after saving. Tag 0 opens the list of cash boxes, any other tag that of movement
    // kinds.
    if (tag == 2) {
        EditKasaHareket(-1);
        return;
    }
    if (!main)
        return;
    if (tag == 0)
        main->ShowModuleModal(kKasaModul, QStringLiteral("TkasaListForm"), true);
    else
        main->ShowModuleModal(kKasaIslemModul, QStringLiteral("TkasaIslemleriList"), true);
    // Cash boxes may have been added, renamed or deleted in the list just closed, so the filter's
    // items and keys are read again.
    OpenLists();
}

void TkasaIslemListFrm::ShowDetailDocument()
{
    TBaseDataModule* dm = GetDataMod();
    TCommonMainForm* main = GetMainForm();
    if (!dm || !main || !detailQ->Active() || detailQ->IsEmpty())
        return;
    // A row may come from different kinds of documents, so its type, ID and ISLEM are first
    // resolved to the document's own address, which the common editor call then opens. The book is
    // reloaded only when that call reports true.
    const TKasaBelgeAdresi belge = KasaHareketBelgesi(*dm, detailQ->FieldByName(QStringLiteral("ISLEMTIPI")).AsInteger(),
                                                      detailQ->FieldByName(QStringLiteral("ID")).AsInteger(),
                                                      detailQ->FieldByName(QStringLiteral("ISLEM")).AsInteger());
    if (main->Islemler().IslemDuzelt(belge.islemNo, belge.recordId, belge.kartNo))
        RefreshKasaHareketleri();
}

void TkasaIslemListFrm::CancelDetailDocument()
{
    if (!detailQ->Active() || detailQ->IsEmpty())
        return;
    // Rows of any type but 15 are refused before the right is checked or the user is asked to
    // confirm.
    if (detailQ->FieldByName(QStringLiteral("ISLEMTIPI")).AsInteger() != 15) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Bu işlemi KASA HAREKETLER'nden silemezsiniz"));
        return;
    }
    if (!HasRight(RightDelete)) {
        TZdIslemler::YetkiHatasi();
        return;
    }
    TCommonMainForm* main = GetMainForm();
    // The main form asks for confirmation when there is one; otherwise the free function does.
    if (!(main ? main->ConfirmDelete() : zd::ConfirmDelete()))
        return;
    try {
        DeleteRecordData(detailQ->FieldByName(QStringLiteral("ID")).Value());
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Silinemedi\r\n") + ErrorText(error));
    }
    // Reloaded after a failed delete too, so the grid shows what the database holds.
    RefreshKasaHareketleri();
}

bool TkasaIslemListFrm::DeleteRecordData(const QVariant& keyValue)
{
    // The result is true whenever this call returns; a failure has to come as an exception, which
    // CancelDetailDocument turns into a message.
    DeleteKasaHareket(*GetDataMod(), keyValue.toInt());
    return true;
}

}  // namespace zd
