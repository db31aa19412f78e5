/*
 * Implements the commands that work on the document's lines, acting on the current row of detayQ
 * or on a run of rows. The import and the value spread detach the change event, call
 * DoDetayDataChange by hand and post row by row, then recalculate the document once at the end.
 * The price menu instead sets fields with the event attached. The analyses hand the work tables or
 * stock ids to other windows.
 */
#include "documents/dataseteditscope.h"
#include "documents/faturabaseform.h"
#include "documents/fatkarzarar.h"
#include "documents/satiraracsql.h"
#include "documents/stokhareket.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/text/numbertext.h"
#include "platform/ui/cxgrid.h"

#include <QCursor>
#include <QFile>
#include <QMenu>

// The tools that work on the lines being edited: import, spread, prices, analyses.
namespace zd {

namespace {

// The EDITSTATUS value of a line removed in the editor.
constexpr int kDeletedLine = 3;

}  // namespace

// Meant to run once per window: a second call would connect the actions again and add the price
// entries twice.
void TFaturaBaseForm::BuildLineTools()
{
    const struct {
        QAction* action;
        void (TFaturaBaseForm::*handler)();
    } tools[] = {
        {cmdDisVeriOku, &TFaturaBaseForm::cmdImportDatafromTextExecute},
        {cmdDegeriYay, &TFaturaBaseForm::cmdDegeriYayExecute},
        {cmdKarZararAnalizi, &TFaturaBaseForm::cmdKarZararExecute},
        {cmdStokKartDetay, &TFaturaBaseForm::cmdStokDetaylariExecute},
        {cmdFiatAnaliz, &TFaturaBaseForm::cmdFiatAnalizExecute},
        {cmdFiyatDegisikligi, &TFaturaBaseForm::cmdFiyatDegisiklikExecute},
    };
    for (const auto& tool : tools) {
        tool.action->setEnabled(true);
        connect(tool.action, &QAction::triggered, this, tool.handler);
    }
    // The number stored in the action reaches OnStokHareket, where 0 means no account filter and 1
    // the document's account.
    cmdStokHareketleri->setData(0);
    cmdCariStokIliskisi->setData(1);
    for (QAction* action : {cmdStokHareketleri, cmdCariStokIliskisi}) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, [this, action] { OnStokHareket(action->data().toInt()); });
    }
    // The tag is copied into the handler, as the loop's item is gone by the time the entry is
    // picked.
    for (const TFiyatMenuItem& item : FiyatMenuItems()) {
        QAction* action = fiyatMenu->addAction(QString::fromUtf8(item.caption));
        action->setData(item.tag);
        connect(action, &QAction::triggered, this, [this, tag = item.tag] { OnGetFiyat(tag); });
    }
    GridColumn& fiyat = belgeGrid->View().columns[belgeGrid->ColumnIndex(QStringLiteral("FIATSTR"))];
    // The price menu acts on the current line, so the clicked one is selected first. Grid records
    // count from 0 and RecNo from 1, hence the plus one.
    fiyat.button.onClick = [this](int record) {
        if (record >= 0 && detayQ->Active() && record < detayQ->RecordCount()) {
            detayQ->SetRecNo(record + 1);
            ShowFiyatMenu();
        }
    };
}

// The popup returns at once; the choice arrives later through OnGetFiyat.
void TFaturaBaseForm::ShowFiyatMenu()
{
    fiyatMenu->popup(QCursor::pos());
}

void TFaturaBaseForm::cmdImportDatafromTextExecute()
{
    // The barcode lookup takes this price group, so an account without one uses group 1. The value
    // stays changed for the later lookups as well.
    if (FCariKart.FiyatGrubu <= 0)
        FCariKart.FiyatGrubu = 1;
    QString fileName = QStringLiteral("StokListesi");
    if (!RunOpenFileDialog(this, QStringLiteral("Verilerin Okunacağı Dosyayı Seçin"), fileName, QStringLiteral("TXT"),
                           QStringLiteral("Text Dosyaları|*.txt|Tüm Dosyalar|*.*")))
        return;
    ImportDataFromText(fileName);
}

// A barcode that is not found is passed over without a message, whereas a line that cannot be
// filled is named to the user; the import goes on in both cases.
void TFaturaBaseForm::ImportDataFromText(const QString& fileName)
{
    if (!detayQ->Active())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(QStringLiteral("Dosya Okunamadı"), fileName + QStringLiteral("\r\n") + file.errorString());
        return;
    }
    const QList<TImportLine> lines = ParseImportFile(file.readAll());
    {
        // Holds for this block only: the events and the grid's updating return at its end, before
        // the lines are reopened.
        DetachedEvent<std::function<bool(TDataSet&)>> insert(detayQ->BeforeInsert);
        DetachedEvent<std::function<void(TDataSet&, TField*)>> change(detayQ->OnDataChange);
        ControlsGuard controls(*detayQ);
        // An edit still open is settled before new lines are added: kept if something was changed,
        // dropped if not.
        if (detayQ->State() != dsBrowse) {
            if (detayQ->Modified())
                detayQ->Post();
            else
                detayQ->Cancel();
        }
        for (const TImportLine& line : lines) {
            TSelectStok stok;
            float scanned = 1;
            bool found = false;
            // A lookup that fails fails for every line: the lines read so far are kept and shown.
            if (!RunLookup([&] { found = ReadStokByBarkod(line.barkod, stok, scanned, FCariKart.FiyatGrubu, QString()); }))
                break;
            if (!found)
                continue;
            try {
                AddLine();
                double miktar = 0;
                // The file writes decimals with a comma, so 2,5 reads as 2.5. The new line already
                // exists here, and the throw leads to the handler that cancels it.
                if (!TryStrToFloat(line.miktar, &miktar, QLatin1Char(',')))
                    throw std::runtime_error("miktar");
                EditRow(*detayQ);
                FillLineFromStok(stok, miktar);
                // The file's quantity wins over one the barcode carries.
                EditRow(*detayQ);
                Detay(FMiktarFieldName).SetValue(miktar);
                // With the event detached, setting MIKTAR triggers nothing, so the line's amounts
                // are worked out by this call before it is posted.
                DoDetayDataChange(*detayQ, &Detay(QStringLiteral("FIYATI")));
                GetDataMod()->PostDataset(detayQ);
            } catch (const std::exception&) {
                // Only the unfinished line is dropped; lines posted earlier stay.
                if (detayQ->State() != dsBrowse)
                    detayQ->Cancel();
                ShowMessageBox(QString(), QString(), -1, QStringLiteral("Hatalı Barkod: ") + line.barkod);
            }
        }
    }
    ReopenLines(1);
    RecalculateDocument();
}

// Copies the focused cell's value from the current line down to the last; lines above it keep
// theirs.
void TFaturaBaseForm::cmdDegeriYayExecute()
{
    if (!detayQ->Active() || detayQ->IsEmpty())
        return;
    const QModelIndex focused = belgeGrid->Site()->currentIndex();
    // Grid sections are not column numbers, so the position is translated first; without a focused
    // cell it is -1 and the command ends with the message below.
    const int column = focused.isValid() ? belgeGrid->Model().ColumnOfSection(focused.column()) : -1;
    const QString fieldName = column >= 0 ? DegeriYayField(belgeGrid->View().columns[column].caption) : QString();
    if (fieldName.isEmpty()) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Bu Alan İle İlgili DEğERİ YAY İşlemi Yapılamaz"));
        return;
    }
    // Posted first so that a value just typed is the one that gets spread.
    GetDataMod()->PostDataset(detayQ);
    const QVariant value = Detay(fieldName).Value();
    const int recNo = detayQ->RecNo();
    {
        DetachedEvent<std::function<void(TDataSet&, TField*)>> change(detayQ->OnDataChange);
        ControlsGuard controls(*detayQ);
        for (; !detayQ->Eof(); detayQ->Next()) {
            EditRow(*detayQ);
            Detay(fieldName).SetValue(value);
            // The event is detached, so the amounts depending on the field are recalculated
            // explicitly for the row.
            DoDetayDataChange(*detayQ, &Detay(fieldName));
            GetDataMod()->PostDataset(detayQ);
        }
        detayQ->First();
        detayQ->SetRecNo(std::min(recNo + 1, detayQ->RecordCount()));
    }
    RecalculateDocument();
}

void TFaturaBaseForm::OnGetFiyat(int tag)
{
    if (!detayQ->Active() || detayQ->IsEmpty() || DetayFloat("BIRIMID") <= 0)
        return;
    const int birimId = int(DetayFloat("BIRIMID"));
    TBaseDataModule& dm = *GetDataMod();
    TMenuFiyat price;
    // A select that fails is reported by the data module and leaves the line's price.
    const bool read = RunLookup([&] {
        TQuery q;
        if (tag == kBuCariyeSonSatis || tag == kBuCaridenSonAlis) {
            const bool satis = tag == kBuCariyeSonSatis;
            // One invoice of the account is found first and the unit is then searched in that
            // invoice alone, which is why there are two different messages.
            const int fatura = dm.GetDBValue(SonFaturaSQL(*Table(), satis, FCariKart.KartNo)).toInt();
            if (fatura <= 0) {
                ShowErrorBox(QStringLiteral("İşlem Bulunamadı"), QStringLiteral("Bu Cariye Ait İşlem Bulunamadı"));
                return;
            }
            dm.openQuery(SonFaturaSatirSQL(*Table(), satis, fatura, birimId), &q);
            if (q.IsEmpty()) {
                ShowErrorBox(QStringLiteral("Stok Bulunamadı"), QStringLiteral("Bu Cariye Bu Ürünle İlgili İşlem Bulunamadı"));
            } else {
                price.fiyat = q.FieldByName(QStringLiteral("FIYATI")).AsFloat();
                price.dovizId = q.FieldByName(QStringLiteral("DOVIZID")).AsInteger();
            }
        } else {
            dm.openQuery(BirimFiyatlariSQL(*Table(), birimId), &q);
            if (!q.IsEmpty())
                price = FiyatOfTag(tag, q);
        }
        dm.closeQ(&q);
    });
    if (!read)
        return;
    // The change event is attached here, so setting the fields updates the line. The currency goes
    // first, to be in place when the new price is handled.
    EditRow(*detayQ);
    Detay(QStringLiteral("DOVIZID")).SetValue(price.dovizId);
    Detay(QStringLiteral("FIYATI")).SetValue(price.fiyat);
}

void TFaturaBaseForm::cmdKarZararExecute()
{
    if (!detayQ->Active())
        return;
    // The analysis reads the work table by name, so the line being edited has to be posted before
    // it can count. The join on 1=1 puts the header's columns beside the lines without a key.
    GetDataMod()->PostDataset(detayQ);
    // Deleted lines stay in the work table until the save; they are no part of the document.
    ShowKarZarar(DetayTableName(), QStringLiteral(" LEFT OUTER JOIN ") + BaslikTableName() + QStringLiteral(" SB ON 1=1"),
                 QStringLiteral("H.EDITSTATUS <> ") + QString::number(kDeletedLine));
}

void TFaturaBaseForm::OnStokHareket(int tag)
{
    if (!detayQ->Active() || detayQ->IsEmpty())
        return;
    const int stok = int(DetayFloat("STOKID"));
    // An account of -1 asks for the stock's movements without limiting them to one account.
    ShowStokHareket(stok, tag == 0 ? -1 : Baslik(QStringLiteral("CARIID")).AsInteger());
}

void TFaturaBaseForm::cmdStokDetaylariExecute()
{
    if (!detayQ->Active() || detayQ->IsEmpty() || DetayFloat("STOKID") <= 0)
        return;
    CallRoutine(OperationHooks().EditStokKart, "EditStokKart", int(DetayFloat("STOKID")), edEdit);
}

void TFaturaBaseForm::cmdFiatAnalizExecute()
{
    // Passes the select itself, not a list of ids.
    CallRoutine(OperationHooks().ShowStokFiatAnaliziList, "ShowStokFiatAnaliziList",
                QStringLiteral("Select STOKID FROM ") + DetayTableName() + QStringLiteral(" WHERE EDITSTATUS <> ") +
                    QString::number(kDeletedLine));
}

void TFaturaBaseForm::cmdFiyatDegisiklikExecute()
{
    if (!detayQ->Active())
        return;
    const TField* stok = detayQ->FindField(QStringLiteral("STOKID"));
    QList<QVariant> ids;
    // Reads the rows by index, so the user's current line does not move. Without a STOKID column
    // the loop does not run and the list stays empty.
    for (int row = 0; stok && row < detayQ->RecordCount(); ++row)
        ids << detayQ->RawValueAt(row, stok->Index());
    // An empty list would offer every card's price.
    const QString list = StokIdListesi(ids);
    if (!list.isEmpty())
        CallRoutine(OperationHooks().ShowSatisFiyatGuncelle, "ShowSatisFiyatGuncelle", list, -1);
}

}  // namespace zd
