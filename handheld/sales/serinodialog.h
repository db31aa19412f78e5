#pragma once

#include "handheld/core/handhelddialog.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace zd {

// Why the piece cannot go on a line of that document type, or an empty text when it can. A
// stock issue takes a piece on the vehicle, a sales return a piece that was sold (its save
// puts it back in stock), every other incoming document a serial the table does not know.
QString CheckSeriNo(int faturaTipi, int stokDBIND, const QString& seriNo);

// "Seri Numaraları": the serial numbers of the pieces of one new line.
class CSeriNoInputDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 105;
    static constexpr int kIdSeriNo = 1007;
    static constexpr int kIdSil = 1008;
    static constexpr int kIdEkle = 1009;
    static constexpr int kIdListe = 1010;

    explicit CSeriNoInputDialog(QWidget* parent = nullptr);

    void SetFaturaTipi(int faturaTipi) { m_faturaTipi = faturaTipi; }
    void SetStokDBIND(int stokDBIND) { m_stokDBIND = stokDBIND; }
    // A serial already on another line of the document; each text is kept once and not shown.
    void AddKullanilanSeriNo(const QString& seriNo);
    // After OK the accepted serials in list order.
    const QStringList& SeriNolari() const { return m_seriNolari; }

    void Ekle();
    void Sil();
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_faturaTipi = 0;
    int m_stokDBIND = -1;
    QStringList m_seriNolari;
    QLineEdit* m_seriNo;
    QListWidget* m_liste;
};

} // namespace zd
