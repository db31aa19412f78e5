#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/musterisecimi.h"

#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;

namespace zd {

class CListeKontrol;

// "Müşteri Bul": finds customers of the document type's table by barcode, by the start of the
// title, code or special code, and takes the selected one.
class CMusteriBulDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10008;
    static constexpr int kIdBarkod = 1001;
    static constexpr int kIdBarkodListele = 10092;
    static constexpr int kIdUnvan = 10088;
    static constexpr int kIdUnvanListele = 10091;
    static constexpr int kIdKod = 10094;
    static constexpr int kIdKodListele = 10099;
    static constexpr int kIdOzelKod = 10279;
    static constexpr int kIdOzelKodListele = 10104;
    static constexpr int kIdListe = 10285;
    // Only customers with assigned documents, except in the barcode search.
    static constexpr int kZimmetTipi = 21;

    enum class CArama { Barkod, Unvan, Kod, OzelKod };

    explicit CMusteriBulDialog(int faturaTipi = 0, QWidget* parent = nullptr);

    void SetFaturaTipi(int faturaTipi) { m_faturaTipi = faturaTipi; }
    int FaturaTipi() const { return m_faturaTipi; }
    const CMusteriSecimi& Secim() const { return m_secim; }
    // The column(s) the barcode, code and special-code searches are ordered by.
    const QString& OrderColumn() const { return m_orderColumn; }
    CListeKontrol* Liste() const { return m_liste; }

    // Refills the list from the search of that field's text.
    void Listele(CArama arama);

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    QString Table() const;
    void FillOzelKodlar();

    struct Sonuc {
        int id;
        QString dbind;
        QString unvan;
    };

    int m_faturaTipi;
    QString m_orderColumn = QStringLiteral("Unvani");
    CMusteriSecimi m_secim;
    QList<Sonuc> m_sonuclar;
    QLineEdit* m_barkod;
    QLineEdit* m_unvan;
    QLineEdit* m_kod;
    QComboBox* m_ozelKod;
    CListeKontrol* m_liste;
};

// MUSTERISIRALAMA as an ORDER BY of the customer table: its own column names only, else "Unvani".
QString ReadMusteriSiralama(const QString& table);

// The customer step of the document and collection flows: runs the search for the document
// type and gives the customer taken; ID -1 when the user cancelled or took none.
CMusteriSecimi RunMusteriBul(int faturaTipi, QWidget* parent = nullptr);

} // namespace zd
