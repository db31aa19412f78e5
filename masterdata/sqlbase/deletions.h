#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace zd {

class Connection;
class TBaseDataModule;
class TBaseTable;

// Deleting a stored document by its operation: refuse what may not go, ask, then in one
// write transaction check that the header is still live, test again, take back the
// document's effects on balances, stock counters and portfolio documents, mark the header
// deleted and write the audit row. A failure anywhere takes all of it back. True when the
// document was deleted.
class TBelgeSilici {
public:
    explicit TBelgeSilici(TBaseDataModule& dm);
    ~TBelgeSilici();

    bool DeleteCariCikis(int kartNo);
    bool DeleteCariGiris(int kartNo);
    bool DeleteCariCikisIade(int kartNo);
    bool DeleteCariGirisIade(int kartNo);
    // The finance voucher list asks and writes the audit row itself; the document
    // operations let the routine do both (soruVeKayit).
    bool DeleteCariCikisTahsilat(int kartNo, bool soruVeKayit = false);
    bool DeleteCariGirisTahsil(int kartNo, bool soruVeKayit = false);
    bool DeleteCariVirman(int kartNo);
    bool DeleteBelge(int kartNo, int islem);
    bool DeleteBankaHareket(int islem, int kartNo);
    bool DeletePersonelHareket(int id);

private:
    struct Silme {
        Silme(const QString& t, int n, int audit, bool ask = true) : tablo(t), no(n), sor(ask), auditModul(audit) {}
        QString tablo;  // the header
        QString anahtar = QStringLiteral("KARTNO");
        int no = 0;
        bool sor = true;
        int auditModul = -1;
        bool satirSil = false;  // the row goes, instead of DELETED = 1
        std::function<bool()> reddet;  // shows why and answers true when refused
        std::function<void()> geriAl;
    };
    struct EvrakSatiri {
        int islem = 0;
        int evrakId = 0;
        QVariant eskiDurum;  // OLDSTATUS where the lines keep it
    };
    // ISLEM and EVRAKID (and OLDSTATUS) of the lines under the header, of the kinds given.
    QList<EvrakSatiri> EvrakSatirlari(const QString& satirTablosu, int kartNo, const QString& turler = QString(),
                                      bool oldStatus = false);
    bool Run(const Silme& silme);
    bool Canli(const Silme& silme);
    void BakiyeGeriAl(const QString& tablo, int kartNo, int sign);
    void StokGeriAl(const QString& hareketTablosu, int kartNo, int sayac, int sign);
    void HavaleGeriAl(const QString& tablo, int kartNo, int sign);
    void TahsilatGeriAl(const QString& satirTablosu, int kartNo);
    void PortfoydenCikanlariGeriAl(const QString& satirTablosu, int kartNo);
    void PortfoyGeriAl(const QString& satirTablosu, int kartNo, int eksikDurum, bool bankaSatiri);

    TBaseDataModule& m_dm;
    Connection& m_conn;
    std::unique_ptr<TBaseTable> m_d;
};

// The routines on the main window's data module.
bool DeleteCariCikis(int kartNo);
bool DeleteCariGiris(int kartNo);
bool DeleteCariCikisIade(int kartNo);
bool DeleteCariGirisIade(int kartNo);
bool DeleteCariCikisTahsilat(int kartNo);
bool DeleteCariGirisTahsil(int kartNo);
bool DeleteCariVirman(int kartNo);
bool DeleteBelge(int kartNo, int islem);
bool DeleteBankaHareket(int islem, int kartNo);
bool DeletePersonelHareket(int id);

// The document operations' deletion routines, by operation through OperationHooks().
void RegisterDeletions();

}  // namespace zd
