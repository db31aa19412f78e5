/*
 * Turns the joined unit and stock card rows into fixed-width lines and writes them to a file
 * picked in a dialog. OK runs the chain: StokListesiSQL builds the select, the data module opens
 * it, StokListesiLines walks the rows through StokListesiLine, and WriteTextLines encodes and
 * saves the result. WriteStokListesi answers false once the query or the write has failed, and the
 * dialog then stays open.
 */
#include "reports/textexport/stokexporttotext.h"

#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"
#include "platform/ui/buttonedit.h"
#include "reports/textexport/textlines.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace zd {

namespace {

constexpr int kHeaderImage = 45;

}  // namespace

QStringList StokListesiSQL(const TBaseTable& table)
{
    // The left join keeps a unit whose card is missing; its DELETED is then null, which the null
    // function turns into 0, so the unit counts as live. A null barcode becomes '' in the same way
    // and drops out with the empty ones.
    return {QStringLiteral("Select"), QStringLiteral("  B.BARKOD, S.CINSI, B.SATISFIYATI1"),
            QStringLiteral("from TBLBIRIMLEREX B"),
            QStringLiteral("LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID = S.KARTNO"),
            QStringLiteral("WHERE ") + table.WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) +
                QStringLiteral(" = 0 AND ") + table.WithIsNull(QStringLiteral("B.BARKOD"), QStringLiteral("''")) +
                QStringLiteral(" <> ''")};
}

QString StokListesiLine(const QString& barkod, const QString& cinsi, double fiyat)
{
    const QString blank = QStringLiteral(" ");
    // 13 + 1 + 50 + 1 + 11 gives the 76 characters. The last argument 0 pads on the right, 1 on
    // the left: 1234.5 becomes "1234.50" and then gets four blanks in front. A longer price loses
    // its end, so 123456789012.5 is written as 12345678901.
    return FillString(barkod, 13, blank, 0) + blank + FillString(cinsi, 50, blank, 0) + blank +
           FillString(FloatToSQLText(fiyat, 2), 11, blank, 1);
}

QStringList StokListesiLines(TQuery& query)
{
    QStringList lines;
    lines.reserve(query.RecordCount());
    // The fields are looked up once and read the current row as Next moves on. A null price reads
    // as 0 and is written as 0.00.
    TField& barkod = query.FieldByName(QStringLiteral("BARKOD"));
    TField& cinsi = query.FieldByName(QStringLiteral("CINSI"));
    TField& fiyat = query.FieldByName(QStringLiteral("SATISFIYATI1"));
    for (query.First(); !query.Eof(); query.Next())
        lines << StokListesiLine(barkod.AsString(), cinsi.AsString(), fiyat.AsFloat());
    return lines;
}

bool WriteStokListesi(TBaseDataModule& dm, const TBaseTable& table, const QString& fileName)
{
    TQuery query(&dm.conn());
    try {
        dm.openQuery(StokListesiSQL(table).join(QLatin1Char('\n')), &query);
    } catch (const DbError&) {
        return false;  // the data module has shown it
    }
    const QStringList lines = StokListesiLines(query);
    // The lines hold their own copy of the texts, so the query can close before the file is
    // touched.
    query.Close();
    QString error;
    if (!WriteTextLines(fileName, lines, &error)) {
        ShowError(QStringLiteral("Hata"), error);
        return false;
    }
    return true;
}

TstokExportToTextFrm::TstokExportToTextFrm(QWidget* parent) : TminiDialog(parent)
{
    const QString caption = QStringLiteral("Dışarıya Stok Listesi Ver");
    setObjectName(QStringLiteral("stokExportToTextFrm"));
    setWindowTitle(caption);
    myPanel->SetHeader(caption);
    myPanel->SetRemark(QStringLiteral("Stok Lstesinin Dışarıdan Bir Text Dosyasına Yazılması"));
    SetHeaderImageIndex(kHeaderImage);
    QWidget* client = ClientArea();
    Label1 = new QLabel(QStringLiteral("Hazırlanacak Dosya Adı"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 14, 152, 18);
    fName = new TcxButtonEdit(client);
    fName->setObjectName(QStringLiteral("fName"));
    fName->setReadOnly(true);
    fName->setGeometry(164, 10, 290, 24);
    connect(fName, &TcxButtonEdit::ButtonClick, this, [this](int) { fNamePropertiesButtonClick(); });
    // Connected before cmdOK is disabled below, so that this first change already reaches the
    // button.
    connect(cmdOK, &QAction::changed, okButton, [this] { okButton->setEnabled(cmdOK->isEnabled()); });
    cmdOK->setEnabled(false);
    resize(490, 60 + 56 + 45 + 12);
}

void TstokExportToTextFrm::fNamePropertiesButtonClick()
{
    QString fileName = fName->text().isEmpty() ? QStringLiteral("StokListesi") : fName->text();
    if (RunSaveFileDialog(this, fileName, QStringLiteral("Txt"), QStringLiteral("Text Dosyaları|*.txt|Tüm Dosyalar|*.*")))
        fName->setText(fileName);
    // Cancelling the save dialog leaves fName as it was, so OK stays enabled after an earlier
    // choice.
    cmdOK->setEnabled(!fName->text().isEmpty());
}

void TstokExportToTextFrm::cmdOKExecute()
{
    TBaseDataModule* dm = GetDataMod();
    if (fName->text().isEmpty() || !dm || !Table())
        return;
    // A failed run keeps the dialog open so that another file can be chosen.
    if (WriteStokListesi(*dm, *Table(), fName->text()))
        accept();
}

void ShowStokExportToText()
{
    TstokExportToTextFrm dialog(MainForm());
    Presenter().RunDialog(dialog);
}

}  // namespace zd
