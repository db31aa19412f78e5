/*
 * Searches the product table by code, name or special code and hands the chosen product back with
 * the price, VAT and discounts that hold for the customer. The caller sets document type, coupon
 * flag and customer first, since they decide the table and the protocol row both statements read.
 * Listele fills the list with code, name and price; accept goes back to the database with the
 * selected row's code and fills m_secim before the dialog closes. The list keeps no product ID, so
 * the code text alone links the two steps.
 */
#include "handheld/sales/urunsecdialog.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/utilities.h"
#include "platform/text/paths.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// The special code search names s.OzelKod1 to s.OzelKod8, so the table Table() returns needs those
// eight columns.
constexpr int kOzelKodSayisi = 8;

// A protocol value the statement gives as text: none when it is empty or "null".
bool IsSet(const QString& text)
{
    // The word is looked for anywhere in the text, in lower case only. "0" counts as set, so a
    // protocol price of 0 replaces the normal price.
    return !text.isEmpty() && !text.contains(QStringLiteral("null"));
}

double NumberOrZero(const QString& text)
{
    return IsSet(text) ? TextAsDouble(text) : 0.0;
}

// The last lookup's statement, for the support desk: in the program folder, readable by the
// owner only.
void WriteSecSql(const QString& sql)
{
    const QString path = ProgramFilePath(QStringLiteral("Sec.sql"));
    QFile file(path);
    // The file is created empty and its permissions narrowed before the text goes in, so the
    // statement is not written under wider default rights. It holds question marks, not the bound
    // customer and code.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    WriteTextFile(path, sql);
}

} // namespace

CUrunSecDialog::CUrunSecDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Ürün Detayı"), parent)
    , m_stokKodu(AddControl(kIdStokKodu, new QLineEdit(this)))
    , m_cinsi(AddControl(kIdCinsi, new QLineEdit(this)))
    , m_ozelKod(AddControl(kIdOzelKod, new QLineEdit(this)))
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    auto* listele = AddControl(kIdListele, new QPushButton(QStringLiteral("Listele"), this));
    connect(listele, &QPushButton::clicked, this, &CUrunSecDialog::Listele);
    connect(m_liste, &CListeKontrol::doubleClicked, this, [this] { accept(); });

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Stok Kodu"), this), 0, 0);
    grid->addWidget(m_stokKodu, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Cinsi"), this), 1, 0);
    grid->addWidget(m_cinsi, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Özel Kod  "), this), 2, 0);
    grid->addWidget(m_ozelKod, 2, 1);
    grid->addWidget(listele, 2, 2);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(grid);
    layout->addWidget(m_liste, 1);
    layout->addWidget(CreateOkCancelButtons());
}

// A table name cannot be a bound parameter, so it is put into the statement text; a nonzero coupon
// flag wins over the document type.
QString CUrunSecDialog::Table() const
{
    return m_kupon != 0 ? QStringLiteral("Kuponlar") : GetStokTableName(m_faturaTipi);
}

void CUrunSecDialog::OnInitDialog()
{
    m_liste->SetColumns(QStringLiteral("Stok Kodu, 75;Cinsi, 75;1. Fiat, 75"));
    m_liste->EnableEdit(false);
}

void CUrunSecDialog::Listele()
{
    // Stays empty when all three fields are empty, and then the whole table is listed.
    QString filter;
    // The values must follow the order of the question marks: the customer's stands in the price
    // subselect, ahead of the filter's. A special code search therefore binds nine, the customer
    // and eight times the same pattern.
    QVariantList values{m_musteriDBIND};
    if (!m_stokKodu->text().isEmpty()) {
        filter = QStringLiteral(" Where s.StokKodu Like ?");
        values.append(m_stokKodu->text() + u'%');
    } else if (!m_cinsi->text().isEmpty()) {
        filter = QStringLiteral(" Where s.Cinsi Like ?");
        values.append(m_cinsi->text() + u'%');
    } else if (!m_ozelKod->text().isEmpty()) {
        QStringList any;
        for (int i = 1; i <= kOzelKodSayisi; ++i) {
            any.append(QStringLiteral("s.OzelKod%1 Like ?").arg(i));
            values.append(m_ozelKod->text() + u'%');
        }
        filter = QStringLiteral(" Where (%1)").arg(any.join(QStringLiteral(" Or ")));
    }
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select s.StokKodu, s.Cinsi, s.SatisFiati1, "
                       "(Select p.Fiyat From PROTOKOL p Where p.StokNo = s.DBIND And p.DBIND = ? Order By p.ID Limit 1) "
                       "From %1 s%2 Order By s.StokKodu")
            .arg(Table(), filter),
        values);
    QList<QStringList> rows;
    QList<int> data;
    for (; !query.Eof(); query.NextRow()) {
        const QString protokolFiati = query.GetText(3);
        rows.append({query.GetText(0), query.GetText(1), IsSet(protokolFiati) ? protokolFiati : query.GetText(2)});
        data.append(int(data.size()));
    }
    m_liste->DeleteItems(kRowAny);
    m_liste->AppendItems(rows, data);
}

void CUrunSecDialog::accept()
{
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    m_secim.stokKodu = row >= 0 ? m_liste->GetItemText(row, 0) : QString();
    m_secim.cinsi = row >= 0 ? m_liste->GetItemText(row, 1) : QString();

    // The left join keeps a product without a protocol row; the ordering settles duplicates,
    // lowest product ID first, then lowest protocol ID. The reads below go by column position, so
    // a new column belongs at the end.
    const QString sql =
        QStringLiteral("Select s.ID, s.KDV, "
                       "(Select u.SATISFIYATI1 From TUMBIRIMLEREX u Where u.BIRIMADI = s.Birimi And u.STOKNO = s.DBIND "
                       "Order By u.ID Limit 1), "
                       "p.Fiyat, p.Iskonto1, p.Iskonto2, p.Iskonto3, p.KDV, p.OpsiyonGun, p.Iskonto4, s.DBIND, s.Birimi "
                       "From %1 s Left Join PROTOKOL p On p.StokNo = s.DBIND And p.DBIND = ? "
                       "Where s.StokKodu = ? Order By s.ID, p.ID Limit 1")
            .arg(Table());
    WriteSecSql(sql);
    CLocalQuery query = LocalDatabase().ExecQuery(sql, {m_musteriDBIND, m_secim.stokKodu});
    if (!query.Eof()) {
        m_secim.stokId = query.GetInt(0);
        m_secim.stokDBIND = query.GetInt(10);
        m_secim.birimi = query.GetText(11);
        const QString fiyat = query.GetText(3);
        // Without a protocol price the price of the product's own unit is taken, not the
        // SatisFiati1 the list shows, so the two can differ.
        m_secim.fiyat = IsSet(fiyat) ? TextAsDouble(fiyat) : query.GetFloat(2);
        const QString kdv = query.GetText(7);
        m_secim.kdv = IsSet(kdv) ? TextAsDouble(kdv) : query.GetFloat(1);
        m_secim.iskonto1 = NumberOrZero(query.GetText(4));
        m_secim.iskonto2 = NumberOrZero(query.GetText(5));
        m_secim.iskonto3 = NumberOrZero(query.GetText(6));
        m_secim.iskonto4 = IsSet(query.GetText(9)) ? TextAsInt(query.GetText(9)) : 0;
        m_secim.opsiyonGun = IsSet(query.GetText(8)) ? TextAsInt(query.GetText(8)) : 0;
    }
    CHandheldDialog::accept();
}

} // namespace zd
