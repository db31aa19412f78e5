/*
 * Checks, generates and completes the barcode of one unit row on behalf of a menu.
 * CreateBarkodMenu hands the chosen tag to its handler, and Run maps a tag to an operation that
 * works on the row's BARKOD field, asks the database where needed and puts a result back through
 * WriteBarkod. The EAN prefix is shared through the application options: NewEan offers the stored
 * one and saves the one it used. MakeEan builds the generated EANs and decides whether prefix and
 * number fit.
 */
#include "masterdata/stock/barkodislem.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/readerwriter.h"
#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/inputdialogs.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "masterdata/stock/stocksql.h"
#include "platform/db/field.h"

#include <QMenu>

namespace zd {
namespace {

const QString kGenel = QStringLiteral("GENEL");
const QString kOnBaslik = QStringLiteral("BARKODONBASLIK");
const QString kDefaultOnBaslik = QStringLiteral("9");

}  // namespace

QString BarkodOnBaslik()
{
    // Without an options object the default is offered, and SetBarkodOnBaslik then stores nothing.
    TAppOptions* options = App().options;
    return options ? options->ReaderWriter()->ReadString(kGenel, kOnBaslik, kDefaultOnBaslik) : kDefaultOnBaslik;
}

void SetBarkodOnBaslik(const QString& prefix)
{
    if (TAppOptions* options = App().options)
        options->ReaderWriter()->WriteString(kGenel, kOnBaslik, prefix);
}

QString MakeEan(const QString& prefix, qint64 number, int n)
{
    const QString digits = QString::number(number);
    // One place is kept for the check digit, so for n 8 prefix and number share at most seven.
    if (!AllDigits(prefix) || number < 0 || prefix.size() + digits.size() > n - 1)
        return QString();
    // Prefix 9, number 42 and n 13 need nine zeros between them, giving the twelve digits
    // 900000000042 before the check digit.
    const QString body = prefix + QString(n - 1 - prefix.size() - digits.size(), QLatin1Char('0')) + digits;
    return n == 8 ? AddEAN8CheckDigit(body) : AddEAN13CheckDigit(body);
}

void ShowEanRefused(int n)
{
    ShowErrorBox(QStringLiteral("Barkod Üretilemedi"),
                 QStringLiteral("Bu ön başlıkla ") + QString::number(n) + QStringLiteral(" haneli barkod üretilemez"));
}

// Keeps references to the module and the row, so both must outlive the object; the table name is
// copied.
TBarkodIslem::TBarkodIslem(TBaseDataModule& dataModule, TDataSet& row, const QString& workTable)
    : m_dm(dataModule), m_row(row), m_workTable(workTable)
{
}

// Makes a new builder for each call; as a temporary it lives to the end of the statement that uses
// it.
std::unique_ptr<TBaseTable> TBarkodIslem::Builder() const { return CreateTableBuilder(m_dm.ServerType()); }

QString TBarkodIslem::Barkod() const { return m_row.FieldByName(QStringLiteral("BARKOD")).AsString().trimmed(); }

void TBarkodIslem::WriteBarkod(const QString& code)
{
    m_dm.EditDataset(&m_row);
    m_row.FieldByName(QStringLiteral("BARKOD")).SetValue(code);
}

bool TBarkodIslem::Run(int tag)
{
    switch (tag) {
    case Kontrol:
        return CheckBarkod();
    case YeniEAN8:
        return NewEan(8);
    case YeniEAN13:
        return NewEan(13);
    case KontrolHanesi:
        return AddCheckDigit();
    case YeniTerazi:
        return NewScaleCode();
    default:
        return false;
    }
}

// Writes nothing: true means the count query found no use of the code, and an empty barcode gives
// false without a box.
bool TBarkodIslem::CheckBarkod()
{
    const QString barkod = Barkod();
    if (barkod.isEmpty())
        return false;
    const int kartNo = m_row.FieldByName(QStringLiteral("KARTNO")).AsInteger();
    if (m_dm.GetDBValue(stocksql::BarcodeUsedText(kartNo, barkod)).toInt() > 0) {
        ShowErrorBox(QStringLiteral("Hatalı Barkod"), QStringLiteral("Girdiğiniz barkod daha önce kullanılmış"));
        return false;
    }
    ShowMessageBox(QStringLiteral("İşlem Tamamlandı"), QStringLiteral("Barkod Kontrol Edildi"), glyph::kInformation,
                   QStringLiteral("Girdiğiniz barkod daha önce kullanılmamış"));
    return true;
}

bool TBarkodIslem::NewEan(int n)
{
    QString entry;
    if (!InputText(BarkodOnBaslik(), QStringLiteral("Barkod Ön Başlığı"),
                   QStringLiteral("Oluşturulacak Barkod İçin Barkod Ön Başlığı (İlk Karekter) Girin"),
                   QStringLiteral("Ön Başlık"), entry))
        return false;
    // A blank entry falls back to 9, while other input goes on untrimmed to AllDigits.
    const QString prefix = entry.trimmed().isEmpty() ? kDefaultOnBaslik : entry;
    if (!AllDigits(prefix)) {
        ShowEanRefused(n);
        return false;
    }
    QString s = WholeNumberText(m_dm.GetDBValue(stocksql::NextEanText(*Builder(), n, prefix, m_workTable)));
    // An answer of full length ends in a check digit, which must go before counting on: with n 8
    // and prefix 9, 90000423 becomes 9000042, then 000042, and 43 goes to MakeEan. Empty text
    // converts to 0, so numbering starts at 1.
    if (s.size() == n)
        s.chop(1);
    if (s.startsWith(prefix))
        s.remove(0, prefix.size());
    const QString code = MakeEan(prefix, s.toLongLong() + 1, n);
    if (code.isEmpty()) {
        ShowEanRefused(n);
        return false;
    }
    // Saved only once a code exists, so a refused prefix does not replace the stored one.
    SetBarkodOnBaslik(prefix);
    WriteBarkod(code);
    return true;
}

bool TBarkodIslem::AddCheckDigit()
{
    QString barkod = Barkod();
    if (barkod.isEmpty()) {
        ShowErrorBox(QStringLiteral("Yanlış Barkod Girişi"), QStringLiteral("Barkod Boş Olamaz"));
        return false;
    }
    // Length picks the kind: above 8 characters EAN-13, otherwise EAN-8. A code of exactly 13 or 8
    // counts as complete, so its last digit is cut and worked out anew; other lengths go on whole.
    if (barkod.size() > 8) {
        if (barkod.size() == 13)
            barkod.truncate(12);
        WriteBarkod(AddEAN13CheckDigit(barkod));
    } else {
        if (barkod.size() == 8)
            barkod.truncate(7);
        WriteBarkod(AddEAN8CheckDigit(barkod));
    }
    return true;
}

bool TBarkodIslem::NewScaleCode()
{
    const int rowId = m_row.FieldByName(QStringLiteral("ID")).AsInteger();
    QString code = WholeNumberText(m_dm.GetDBValue(stocksql::NextScaleText(*Builder(), m_workTable, rowId)));
    code = PadText(code, 5, false);
    // Here -1 stands where CheckBarkod passes the row's KARTNO. The test comes before the write,
    // so a used code leaves the row's barcode as it was.
    if (m_dm.GetDBValue(stocksql::BarcodeUsedText(-1, code)).toInt() > 0) {
        ShowErrorBox(QStringLiteral("Barkod Üretilemedi"), QStringLiteral("Terazi barkodu daha önce kullanılmış"));
        return false;
    }
    WriteBarkod(code);
    return true;
}

QMenu* CreateBarkodMenu(QWidget* parent, bool cardEditor, const std::function<void(int tag)>& handler)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("barkodMenu"));
    const QStringList captions{QStringLiteral("Barkod Kontrol"),
                               cardEditor ? QStringLiteral("Yeni EAN8") : QStringLiteral("Yeni EAN 8"),
                               cardEditor ? QStringLiteral("Yeni EAN13") : QStringLiteral("Yeni EAN 13"),
                               QStringLiteral("Kontrol Hanesi Üret"), QStringLiteral("Yeni Terazi Barkodu")};
    // The tag is the position in captions, so the list must keep the order of
    // TBarkodIslem::Operation, on which Run switches.
    for (int tag = 0; tag < captions.size(); ++tag) {
        QAction* item = menu->addAction(captions[tag]);
        item->setData(tag);
        // The lambda holds its own copy of handler, so the caller's object may go out of scope.
        QObject::connect(item, &QAction::triggered, menu, [handler, tag] { handler(tag); });
    }
    return menu;
}

}  // namespace zd
