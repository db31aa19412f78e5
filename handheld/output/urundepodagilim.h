#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/output/onlineistemci.h"

#include <QList>
#include <QStringList>

class QLabel;

namespace zd {

class CListeKontrol;

// For each depot of Depolar, its name and what the server answers for the stock there: the
// quantity right-aligned in 14 characters, "-1" without an answer, "Bağlantı hatası" once the
// connection is lost. A DBIND that is not a whole number is asked as 0.
QList<QStringList> UrunDepoMiktarlari(COnlineIstemci& istemci, const QString& stokDbind);

// "Ürün Depo Dağılım": how much of one stock each depot holds, asked from the online server
// when the dialog opens.
class CUrunDepoDagilim : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 104;
    static constexpr int kIdStok = 1004;
    static constexpr int kIdListe = 1005;
    static constexpr int kIdKapat = 1;

    explicit CUrunDepoDagilim(const QString& stokKodu, QWidget* parent = nullptr);
    ~CUrunDepoDagilim() override;

    CListeKontrol* Liste() const { return m_liste; }
    COnlineIstemci& Istemci() { return m_istemci; }

protected:
    void OnInitDialog() override;

private:
    void LookUpStok();
    // The logged-in client with the server's file open; false, and the client closed, otherwise.
    bool Connect();

    QString m_stokKodu;
    QString m_stokDbind = QStringLiteral("0");
    COnlineIstemci m_istemci;
    QLabel* m_stok;
    CListeKontrol* m_liste;
};

} // namespace zd
