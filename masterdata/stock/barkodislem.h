#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QWidget;

namespace zd {

class TBaseDataModule;
class TBaseTable;
class TDataSet;

// The barcode menu's operations on one unit row: the unit dialog's row or the stock card
// editor's current grid row, with the editor's unit work table (ID, KARTNO, BARKOD) beside
// the stored units. Every operation shows its own boxes; a barcode is written into the row
// through the data module, never stored.
class TBarkodIslem {
public:
    enum Operation { Kontrol = 0, YeniEAN8 = 1, YeniEAN13 = 2, KontrolHanesi = 3, YeniTerazi = 4 };

    TBarkodIslem(TBaseDataModule& dataModule, TDataSet& row, const QString& workTable);

    // The operation of a menu item's tag; false when it stopped without writing.
    bool Run(int tag);
    bool CheckBarkod();
    bool NewEan(int n);
    bool AddCheckDigit();
    bool NewScaleCode();

private:
    std::unique_ptr<TBaseTable> Builder() const;
    QString Barkod() const;
    void WriteBarkod(const QString& code);

    TBaseDataModule& m_dm;
    TDataSet& m_row;
    QString m_workTable;
};

// The body of digits made into an EAN of n digits (prefix, zeros, number, check digit);
// empty when the prefix is not all digits or prefix and number take more than n - 1 digits.
QString MakeEan(const QString& prefix, qint64 number, int n);
// "Barkod Üretilemedi" / "Bu ön başlıkla " + n + " haneli barkod üretilemez".
void ShowEanRefused(int n);
// [GENEL] BARKODONBASLIK of the options, "9" when not set.
QString BarkodOnBaslik();
void SetBarkodOnBaslik(const QString& prefix);

// The barcode menu with the items tagged 0-4; cardEditor gives the stock card editor's
// captions ("Yeni EAN8"). A chosen item calls the handler with its tag.
QMenu* CreateBarkodMenu(QWidget* parent, bool cardEditor, const std::function<void(int tag)>& handler);

}  // namespace zd
