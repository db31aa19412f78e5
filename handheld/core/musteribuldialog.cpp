/*
 * Looks customers up in the local database by one of four fields and hands the chosen one back to
 * the caller. RunMusteriBul shows the dialog, whose initialisation fills the special-code box and
 * settles the sort order; each "Listele" button then refills the list through Listele, and
 * accept() copies the selected hit into the choice. The list rows carry indexes into m_sonuclar,
 * so the two must be rebuilt together. The document type decides which table is read.
 */
#include "handheld/core/musteribuldialog.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/settings.h"
#include "platform/text/turkish.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zd {

namespace {

const QString kDefaultOrder = QStringLiteral("Unvani");

QStringList TableColumns(const QString& table)
{
    QStringList names;
    // A table name cannot be bound as a parameter, so it goes into the text. Field 1 of each row
    // is the column's name; an unknown table gives no rows and so an empty list.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    for (; !query.Eof(); query.NextRow())
        names.append(query.GetText(1));
    return names;
}

} // namespace

CMusteriBulDialog::CMusteriBulDialog(int faturaTipi, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Müşteri Bul"), parent)
    , m_faturaTipi(faturaTipi)
    , m_barkod(AddControl(kIdBarkod, new QLineEdit(this)))
    , m_unvan(AddControl(kIdUnvan, new QLineEdit(this)))
    , m_kod(AddControl(kIdKod, new QLineEdit(this)))
    , m_ozelKod(AddControl(kIdOzelKod, new QComboBox(this)))
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    // Ties each input field to its button and its search; the position in the array is the line in
    // the grid.
    const struct {
        const char* label;
        QWidget* field;
        int buttonId;
        CArama arama;
    } rows[] = {
        {"", m_barkod, kIdBarkodListele, CArama::Barkod},
        {"Müş. Ünvanı", m_unvan, kIdUnvanListele, CArama::Unvan},
        {"Müş. Kodu", m_kod, kIdKodListele, CArama::Kod},
        {"Ozel Kod", m_ozelKod, kIdOzelKodListele, CArama::OzelKod},
    };
    int line = 0;
    for (const auto& row : rows) {
        auto* button = AddControl(row.buttonId, new QPushButton(QStringLiteral("Listele"), this));
        // Narrower than the style's least push-button width, so the four lines fit 240 pixels.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
        // Copied for the lambda, which outlives both this loop and the local array.
        const CArama arama = row.arama;
        connect(button, &QPushButton::clicked, this, [this, arama] { Listele(arama); });
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), this), line, 0);
        grid->addWidget(row.field, line, 1);
        grid->addWidget(button, line, 2);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    // Long special codes must not widen the dialog beyond the screen.
    m_ozelKod->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ozelKod->setMinimumContentsLength(4);
    // A double click takes the same path as confirming the dialog, so the row is read from the
    // selection in accept().
    connect(m_liste, &CListeKontrol::doubleClicked, this, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(grid);
    layout->addWidget(m_liste, 1);
    layout->addWidget(CreateOkCancelButtons());
}

QString CMusteriBulDialog::Table() const
{
    return GetMusteriTableName(m_faturaTipi);
}

// The special codes and the sort order are read once, from the table of the current document type.
// SetFaturaTipi has to come before this, because Listele asks for the table anew and would
// otherwise search one table with the other's codes and order.
void CMusteriBulDialog::OnInitDialog()
{
    FillOzelKodlar();
    m_orderColumn = ReadMusteriSiralama(Table());
    m_liste->SetColumns(QStringLiteral("Firma Kodu, 50;Unvani, 175"));
    m_liste->EnableEdit(false);
}

void CMusteriBulDialog::FillOzelKodlar()
{
    m_ozelKod->clear();
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Distinct OzelKod From %1").arg(Table()));
    for (; !query.Eof(); query.NextRow())
        m_ozelKod->addItem(query.GetText(0));
}

// The setting goes into the statement's ORDER BY, so only the table's own column names, joined
// by commas, are taken (in the table's spelling); anything else orders by title.
QString ReadMusteriSiralama(const QString& table)
{
    const QString setting = AyarText(CAyar::MusteriSiralama);
    if (setting.trimmed().isEmpty())
        return kDefaultOrder;
    const QStringList columns = TableColumns(table);
    QStringList order;
    // One bad part drops the whole setting: "FirmaKodu , Unvani" becomes "FirmaKodu, Unvani",
    // while "Unvani Desc" or a trailing comma falls back to the default order, since neither
    // "Unvani Desc" nor an empty name is a column.
    for (const QString& part : setting.split(u',')) {
        const QString name = part.trimmed();
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [&](const QString& column) { return AsciiSameText(column, name); });
        if (found == columns.end())
            return kDefaultOrder;
        order.append(*found);
    }
    return order.join(QStringLiteral(", "));
}

// The typed text is bound as a value and never joins the statement; only the table, the fixed
// conditions and the checked order do. The barcode must match exactly. The other searches match
// the start, so an empty field becomes "%" and lists every customer whose column is not null.
void CMusteriBulDialog::Listele(CArama arama)
{
    QString condition;
    QVariant value;
    QString order = m_orderColumn;
    switch (arama) {
    case CArama::Barkod:
        condition = QStringLiteral("BARKOD = ?");
        value = m_barkod->text();
        break;
    case CArama::Unvan:
        condition = QStringLiteral("Unvani Like ?");
        value = m_unvan->text() + u'%';
        // A title search is sorted by title whatever the setting says.
        order = kDefaultOrder;
        break;
    case CArama::Kod:
        condition = QStringLiteral("FirmaKodu Like ?");
        value = m_kod->text() + u'%';
        break;
    case CArama::OzelKod:
        condition = QStringLiteral("OzelKod Like ?");
        value = m_ozelKod->currentText() + u'%';
        break;
    }
    if (m_faturaTipi == kZimmetTipi && arama != CArama::Barkod)
        condition += QStringLiteral(" And DBIND In (Select FirmaIND From Zimmet)");

    // Old rows and old results go together, so that no row is left with an index into results that
    // are gone.
    m_liste->DeleteItems(kRowAny);
    m_sonuclar.clear();
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select ID, DBIND, FirmaKodu, Unvani From %1 Where %2 Order By %3").arg(Table(), condition, order),
        {value});
    QList<QStringList> rows;
    QList<int> values;
    for (; !query.Eof(); query.NextRow()) {
        const QString unvan = query.GetText(3);
        rows.append({query.GetText(2), unvan});
        // Taken before the append below, so it is the index the result is about to get: 0 for the
        // first hit.
        values.append(int(m_sonuclar.size()));
        m_sonuclar.append({query.GetInt(0, -1), query.GetText(1), unvan});
    }
    m_liste->AppendItems(rows, values);
}

// Confirming without a selected row still closes the dialog as accepted and leaves m_secim as it
// was, so callers have to check the choice itself.
void CMusteriBulDialog::accept()
{
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row >= 0) {
        // The item data, not the row number, leads to the result.
        const Sonuc& sonuc = m_sonuclar.at(m_liste->GetItemData(row));
        m_secim = {sonuc.id, sonuc.dbind, sonuc.unvan};
    }
    CHandheldDialog::accept();
}

CMusteriSecimi RunMusteriBul(int faturaTipi, QWidget* parent)
{
    CMusteriBulDialog dialog(faturaTipi, parent);
    // A cancelled dialog gives a default choice, the same as when none was ever taken.
    if (RunHandheldDialog(dialog) != QDialog::Accepted)
        return {};
    return dialog.Secim();
}

} // namespace zd
