/*
 * Supplies the tables behind an options form and the checks for what is typed into it. The two
 * field lists tie each editor to a settings section, key and default, and BelgeBaslikModules gives
 * the choices for document titles. The two check functions share one convention: an empty string
 * means the input is accepted, anything else is the message to show. They only judge the input;
 * saving is left to the caller.
 */
#include "framework/settingsforms/optionfields.h"

#include "framework/core/tools.h"
#include "platform/db/connection.h"

#include <QRegularExpression>

namespace zd {

namespace {

// Longest title BelgeBaslikRowError accepts, in QString characters.
constexpr int kBaslikLength = 8;
// Upper limit of the digit counts checked in OptionTextError, itself allowed.
constexpr int kMaxDecimals = 10;

// Accepts digits only, with spaces around them ignored: " 12 " gives 12, while an empty text, "-1"
// and "2,5" fail. On failure value is left unchanged.
bool IsWholeNumber(const QString& text, int* value)
{
    // At most nine digits, so the largest number is 999999999 and the conversion to int cannot
    // overflow.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    if (!digits.match(text.trimmed()).hasMatch())
        return false;
    *value = text.trimmed().toInt();
    return true;
}

}  // namespace

// Check box options, where "1" and "0" are the defaults for on and off. The list is built on the
// first call and shared afterwards, so the returned reference stays valid.
const QList<OptionField>& OptionCheckFields()
{
    static const QList<OptionField> fields = {
        {"Genel", "oAskForExit", "Çıkarken Sor", "GENEL", "ASKFOREXIT", "1"},
        {"Genel", "oSaveForms", "Çıkarken Ekranları Sakla", "GENEL", "FORMSAKLA", "1"},
        {"Görünüm", "oMenuPanel", "Menü Panel Gözükür", "GENEL", "HIZLIMENU", "1"},
        {"Görünüm", "oUserMenu", "Kullanıcı Menüsünü Kullan", "GENEL", "USERMENU", "1"},
        {"Finansman", "chStokAlisFiyatGuncelle", "Alış Faturasında Stok Alış Fiyatını Güncelle", "FATURA", "STOKALISFIYAT", "1"},
        {"Finansman", "ok1CB", "Belgelerde 1. Özel Kod  Doldurulmalıdır", "GENEL", "BELGEOZELKOD1", "0"},
        {"Finansman", "satirBirlestirCB", "Faturalarda Satır Birleştir", "FATURA", "SATIRBIRLESTIR", "0"},
        {"Finansman", "mailyetFiyatCB", "Alış Faturasında Stok Maliyet Fiyatını Alış Fiyatına Güncelle", "FATURA", "STOKMALIYET", "0"},
        {"Finansman", "cursorPosCh", "Belgelerde Cursor Ana Başlıkta Gelsin", "FATURA", "CURSORANATABLODA", "0"},
        {"Finansman", "cbAutoTerazi", "Kilolu Ürün Kilosunu Teraziden Al", "FATURA", "OTOMATIKTARTI", "1"},
        {"Uyarılar", "stkEksi", "Stok EKSİ ye düştüğünde Uyar", "FATURA", "STOKEKSIMESAJ", "1"},
        {"Uyarılar", "stkSeviye", "Stok SEVİYELER Dışına Çıktığında Uyar", "FATURA", "STOKSEVIYEMESAJ", "1"},
        {"Uyarılar", "mstRisk", "Müşteri Risk Limiti Aşıldığında Uyar", "FATURA", "RISKLIMITIMESAJ", "1"},
        {"Uyarılar", "odGunu", "Ödeme Günü Hafta Sonuna Gelirse Uyar", "FATURA", "ODEMEGUNUMESAJ", "1"},
        {"Uyarılar", "alisFiyatGuncelle", "Alış Faturasında Fiyat Güncellemeyi Sor", "FATURA", "ALISFIATGUNCELLE", "1"},
    };
    return fields;
}

// Options typed as text. Their keys decide which rule OptionTextError applies, so a row added here
// with a new key falls under the digit count rule unless it gets a branch there.
const QList<OptionField>& OptionTextFields()
{
    static const QList<OptionField> fields = {
        {"Genel", "dbBackup", "Veri Tabanı … gün yedeklenmezse uyarı ver", "SERVER", "DBYEDEKTIME", "3"},
        {"Finansman", "oKDV", "Geçerli KDV Yüzdesi", "GENEL", "DEFAULTKDV", "8"},
        {"Finansman", "babsTutari", "BA - BS Minumum Tutarı", "GENEL", "BABSTUTARI", "5000"},
        {"Sayı Biçimleri", "miktarHane", "Miktar Hanesi", "SAYILAR", "MIKTAR", "2"},
        {"Sayı Biçimleri", "pbHane", "Para Birimi Hanesi", "SAYILAR", "PARABIRIMI", "2"},
        {"Sayı Biçimleri", "kurHane", "Kur Birimi Hanesi", "SAYILAR", "KUR", "2"},
    };
    return fields;
}

// Builds one flat list from four card entries and the grouped document kinds. Each entry holds a
// caption, its number and an image index; the numbers are all different and follow no order, so a
// choice must be identified by its number and not by its position.
const QList<TcxImageComboBoxItem>& BelgeBaslikModules()
{
    static const QList<TcxImageComboBoxItem> modules = [] {
        QList<TcxImageComboBoxItem> list = {
            {QStringLiteral("Cari Kartlar"), 1, 0},
            {QStringLiteral("Stok Kartları"), 2, 7},
            {QStringLiteral("Personel"), 4, 3},
            {QStringLiteral("Bankalar"), 3, 8},
        };
        // Grouping lets document kinds with the same image name it once; the first number of a
        // group is that image.
        const struct {
            int image;
            QList<QPair<int, const char*>> items;
        } groups[] = {
            {341,
             {{12, "Satış Faturaları"}, {13, "Alış Faturaları"}, {14, "Satış İade Faturaları"},
              {15, "Alış İade Faturaları"}, {43, "Alınan Siparişler"}, {44, "Verilen Siparişler"},
              {59, "Sevkiyat Emirleri"}, {72, "Satış İrsaliyeleri"}, {112, "Satış İadeİrsaliyeleri"},
              {73, "Alış İrsaliyeleri"}, {111, "Alış İade İrsaliyeleri"}, {18, "Depo Hareket Fişleri"},
              {70, "Depo Kabul Fişleri"}}},
            {8,
             {{37, "Banka Nakit Girişleri"}, {38, "Banka Nakit Çıkışları"}, {39, "Gelen Havaleler"},
              {40, "Giden Havaleler"}, {41, "Bankadan Tahsilatlar"}, {42, "Bankadan Ödemeler"},
              {69, "Banka Virmanları"}, {79, "Banka Takas Evrakları"}}},
            {3,
             {{9, "Cari Giriş Bordroları"}, {10, "Cari Çıkış Bordroları"}, {22, "Cari Giriş Tahsilat Bordroları"},
              {23, "Cari Giriş İade Bordroları"}, {24, "Cari Çıkış Tahsilat Bordroları"},
              {25, "Cari Çıkış İade Bordroları"}, {80, "Cari Karta Virman"}}},
            {7, {{84, "Üretim İş Emri"}}},
        };
        // Flattens the groups in the order written. The pair 12, "Satış Faturaları" in the first
        // group becomes an entry with value 12 and image 341. The captions are UTF-8 bytes and
        // need the explicit conversion for the Turkish letters.
        for (const auto& group : groups)
            for (const auto& [value, caption] : group.items)
                list << TcxImageComboBoxItem{QString::fromUtf8(caption), value, group.image};
        return list;
    }();
    return modules;
}

// Picks the rule by the key of the field, not by its label or editor name.
QString OptionTextError(const OptionField& field, const QString& text)
{
    const QString key = QString::fromLatin1(field.key);
    const QString label = QString::fromUtf8(field.label);
    int value = 0;
    // Any whole number of up to nine digits passes, including 0.
    if (key == QLatin1String("DBYEDEKTIME"))
        return IsWholeNumber(text, &value) ? QString()
                                           : QStringLiteral("Yedek uyarısının gün sayısı tam sayı olmalıdır");
    // These two may have a fraction, so they go through IsNumeric instead of the whole number
    // check.
    if (key == QLatin1String("DEFAULTKDV") || key == QLatin1String("BABSTUTARI"))
        return IsNumeric(text.trimmed()) ? QString() : label + QStringLiteral(" bir sayı olmalıdır");
    // All other keys are treated as digit counts: "2" and "10" pass, "11" and "2,5" do not. value
    // is compared only after the parse has succeeded.
    if (!IsWholeNumber(text, &value) || value > kMaxDecimals)
        return label + QStringLiteral(" 0 ile %1 arasında bir tam sayı olmalıdır").arg(kMaxDecimals);
    return QString();
}

// Checks one title row before it is stored. The tests on the values come first, so the database is
// queried only for a row that is otherwise acceptable.
QString BelgeBaslikRowError(Connection& connection, const QVariant& id, const QVariant& modulId,
                            const QString& baslik)
{
    // Null is tested separately because canConvert looks at the type alone; a null integer would
    // pass it and be read as module 0.
    if (modulId.isNull() || !modulId.canConvert<int>())
        return QStringLiteral("Belge başlığı için önce İşlem seçilmelidir");
    // Exactly eight characters are still accepted, and so is an empty title.
    if (baslik.size() > kBaslikLength)
        return QStringLiteral("Belge Başlığı en çok %1 karakter olabilir").arg(kBaslikLength);
    // Counts other rows of the same module, leaving out the row being edited so that it does not
    // conflict with itself. Row 5 of module 12 can be saved again, but a second row for module 12
    // is refused. A new row has no ID yet and is compared as 0.
    const ResultSet others = connection.Fetch(
        QStringLiteral("Select COUNT(*) From TBLBELGEBASLIKLARI Where MODULID = :M And ID <> :I"),
        {{QStringLiteral("M"), modulId.toInt()}, {QStringLiteral("I"), id.isNull() ? 0 : id.toInt()}});
    if (!others.rows.empty() && others.rows.front().value(0).toInt() > 0)
        return QStringLiteral("Bu işlem için zaten bir belge başlığı tanımlı");
    return QString();
}

}  // namespace zd
