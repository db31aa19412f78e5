/*
 * Shows the quantity of one stock in each local depot, asked from the online server. OnInitDialog
 * looks up the stock, connects, and hands the open connection to UrunDepoMiktarlari, which sends
 * one query per depot; the connection is closed as soon as the list is filled. The stock's DBIND,
 * found by LookUpStok, must be known before the queries go out. Failure to connect leaves the list
 * empty, while a later loss shows in the rows concerned.
 */
#include "handheld/output/urundepodagilim.h"

#include "exchange/online/socketlayer.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/output/onlineayarlari.h"
#include "handheld/output/onlinelogin.h"
#include "handheld/output/onlinesonuc.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

QList<QStringList> UrunDepoMiktarlari(COnlineIstemci& istemci, const QString& stokDbind)
{
    // The depots are read to the end first, so the server is asked after the local query has
    // finished.
    QList<QStringList> depolar;
    for (CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Distinct(DBIND), DepoAdi From Depolar"));
         !query.Eof(); query.NextRow())
        depolar.append({query.GetText(0), query.GetText(1)});
    // Text that is no number becomes 0, and the server is then asked for stock 0.
    const qint64 stok = OnlineInteger(stokDbind).value_or(0);
    QList<QStringList> satirlar;
    for (const QStringList& depo : depolar) {
        QString miktar;
        // Checked anew for every depot, as the connection can drop in between. A query that meets
        // the loss yields -1; the depots after it show the error text.
        if (!istemci.IsConnected()) {
            miktar = QStringLiteral("Bağlantı hatası");
        } else {
            COnlineSonuc sonuc;
            istemci.Query(QStringLiteral("Select ReadDepoEnvanter(%1, %2)")
                              .arg(stok)
                              .arg(OnlineInteger(depo[0]).value_or(0)),
                          sonuc);
            miktar = sonuc.First() && sonuc.ColumnCount() > 0 ? QStringLiteral("%1").arg(sonuc.GetField(0), 14)
                                                             : QStringLiteral("-1");
        }
        satirlar.append({depo[1], miktar});
    }
    return satirlar;
}

CUrunDepoDagilim::CUrunDepoDagilim(const QString& stokKodu, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Ürün Depo Dağılım"), parent)
    , m_stokKodu(stokKodu)
    , m_stok(AddControl(kIdStok, new QLabel(this)))
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    SocketStartup();
    auto* kapat = AddControl(kIdKapat, new QPushButton(QStringLiteral("Kapat"), this));
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_stok);
    layout->addWidget(m_liste, 1);
    layout->addWidget(kapat);
}

CUrunDepoDagilim::~CUrunDepoDagilim()
{
    // Members are destroyed after this body, so the connection is closed explicitly before the
    // socket layer goes.
    m_istemci.Disconnect();
    SocketCleanup();
}

void CUrunDepoDagilim::OnInitDialog()
{
    LookUpStok();
    // The columns exist before the connection is tried, so a failure shows an empty list with its
    // headings.
    m_liste->InsertColumn(0, QStringLiteral("Depo Adı"), CKolonHizasi::Left, 150);
    m_liste->InsertColumn(1, QStringLiteral("Miktarı"), CKolonHizasi::Right, 65);
    m_liste->SetExtendedStyle(CListeKontrol::kStyleFullRowSelect);
    // The quantities come padded to 14 characters; clipping the padding keeps the number in view.
    m_liste->setTextElideMode(Qt::ElideNone);
    if (!Connect())
        return;
    m_liste->DeleteItems(kRowAny);
    const QList<QStringList> satirlar = UrunDepoMiktarlari(m_istemci, m_stokDbind);
    m_liste->AppendItems(satirlar, QList<int>(satirlar.size(), 0));
    m_istemci.CloseDatabase();
    if (m_istemci.IsConnected())
        m_istemci.Disconnect();
}

void CUrunDepoDagilim::LookUpStok()
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select StokKodu, Cinsi, DBIND From TumStoklar Where StokKodu = ?"), {m_stokKodu});
    if (query.Eof())
        return;
    m_stok->setText(QStringLiteral("%1(%2)").arg(query.GetText(0), query.GetText(1)));
    // An empty DBIND keeps the initial value, as an unknown code does.
    if (!query.GetText(2).isEmpty())
        m_stokDbind = query.GetText(2);
}

bool CUrunDepoDagilim::Connect()
{
    const std::optional<COnlineAyarlari> ayarlar = ReadOnlineAyarlari();
    if (!ayarlar || !ayarlar->online || ayarlar->serverIp.isEmpty())
        return false;
    // Each step runs only if the one before succeeded, and a failure in any of them ends
    // disconnected. Just the missing database below is told to the user.
    if (!m_istemci.Open(ayarlar->serverIp, OnlinePort(ayarlar->serverPort)) || !LoginOnline(m_istemci)
        || m_istemci.GetVersion().isNull()) {
        m_istemci.Disconnect();
        return false;
    }
    if (!m_istemci.OpenDatabase(OnlineDatabasePath(ayarlar->appPath))) {
        HandheldMessage(QStringLiteral("Data Dosyası Bulunamadı"), CMessageButtons::Ok, HandheldCaption(), this);
        m_istemci.Disconnect();
        return false;
    }
    return true;
}

} // namespace zd
