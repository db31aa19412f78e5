/*
 * Builds the command table and checks it against literals: the order, pictures and nesting of its
 * tree, the texts and flags of its commands, and the effect behind each tag. The fixture fills the
 * table before each test, and two helpers walk its groups recursively, one collecting commands and
 * one printing a group as a single line. A tag may stand in several groups with different
 * captions, so entry counts and first-match lookups are checked separately. The last test leaves
 * the table's texts aside and asks whether each tag resolves to something that runs.
 */
#include "framework/zdmain/commandcatalogue.h"
#include "framework/zdmain/commandeffects.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

using namespace zd;

namespace {

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { table.CreateCommands(); }

    // Every command in search order.
    QList<PCommand> All() const
    {
        QList<PCommand> found;
        // A std::function rather than auto, because the lambda calls itself by name. It captures
        // by reference, so it must not outlive this call.
        std::function<void(const TCommandGroup&)> walk = [&](const TCommandGroup& group) {
            // A group's own commands come before those of its subgroups. Tag 13 is therefore met
            // first under "Banka Kartları" and again under "Kasa", and both entries are kept.
            for (int i = 0; i < group.Commands.Count(); ++i)
                found << group.Commands[i];
            for (int i = 0; i < group.Groups.Count(); ++i)
                walk(*group.Groups[i]);
        };
        for (int i = 0; i < table.Count(); ++i)
            walk(*table[i]);
        return found;
    }

    // "name(image, description, flag)" of a group's tree, commands as "tag:image".
    static QString Outline(const TCommandGroup& group)
    {
        QStringList parts;
        for (int i = 0; i < group.Commands.Count(); ++i)
            parts << QStringLiteral("%1:%2").arg(group.Commands[i]->Tag).arg(group.Commands[i]->ImageIndex);
        for (int i = 0; i < group.Groups.Count(); ++i)
            parts << Outline(*group.Groups[i]);
        // Flags print as 1 or 0, and an empty description leaves a gap between the commas, as in
        // "Alınan Siparişler(14, , 1)". Commands and subgroups share one space-separated list
        // inside the brackets.
        return QStringLiteral("%1(%2, %3, %4)[%5]")
            .arg(group.GroupName)
            .arg(group.ImageIndex)
            .arg(group.Aciklama)
            .arg(group.inSubMenu)
            .arg(parts.join(u' '));
    }

    TZdCommander table;
};

TEST_F(CatalogueTest, GroupsCommandsAndPicturesStandInTheirOrder)
{
    // One entry per top-level group. Adjacent literals join, so a group may run over several
    // source lines and only the comma ends it; a lost comma would merge two groups and fail the
    // count below.
    const QStringList expected = {
        "Cari Kartlar(3, Cari Kart İşlemleri, 1)[66:3 234:3 34:3 35:3 96:3 167:32 186:32 184:32 187:31 188:29 184:161 "
        "189:55 190:55 Cari Hareketler(32, Ödeme/Tahsilat İşlemleri, 1)[1:32 0:32 17:32 16:32 12:32 11:32 "
        "Portföyler(32, Evrak (Çek, Senet, VİSA) Listeleri, 0)[44:32 45:32 46:32 47:32 48:32 199:32 200:32] "
        "Şahsi Evraklar(32, Şahsi Evrak (Çek, Senet, VİSA) Listeleri, 0)[49:32 50:32 51:32 52:32] "
        "Eski Evraklar(32, Eski Evrak (Çek, Senet, VİSA) Listeleri, 0)[106:32 107:32 110:32 111:32 108:32 109:32]]]",
        "Stok Kartları(7, Stok Kart İşlemleri, 1)[67:7 235:7 36:7 37:7 191:7 38:41 39:10 100:10 101:10 202:4 203:6 "
        "201:40 193:10 194:10 Stok Hareketleri(333, Stok Hareketleri, 1)[10:15 153:14 192:18 99:15 154:14]]",
        "Faturalar(255, Alım/Satım İşlemleri, 1)[2:246 31:246 3:247 Fatura Kapat(245, fatura Kapat, 0)[220:245 219:245] "
        "İadeler(250, Alış/Satış İadeleri, 1)[4:250 5:250] İrsaliyeler(32, Alış/Satış İrsaliyeleri, 1)[157:246 242:246 "
        "158:247 243:247 195:28 159:246 160:247 Eski İrsaliyeler(32, Eski Alış/Satış İrsaliyeleri, 0)[197:28 244:28 "
        "198:28 245:28]] Eski Faturalar(255, Eski Faturalar Listesi, 0)[40:246 196:246 41:247 42:250 43:250]]",
        "Siparişler(10, Sipariş İşlemleri, 1)[Alınan Siparişler(14, , 1)[6:14 228:14 229:14 230:140] "
        "Verilen Siparişler(15, , 1)[7:15 231:15 232:15]]",
        "Cari Hareketler(32, Ödeme/Tahsilat İşlemleri, 1)[1:32 0:32 17:32 16:32 12:32 11:32 "
        "Portföyler(32, Evrak (Çek, Senet, VİSA) Listeleri, 0)[44:32 45:32 46:32 47:32 48:32 199:32 200:32] "
        "Şahsi Evraklar(32, Şahsi Evrak (Çek, Senet, VİSA) Listeleri, 0)[49:32 50:32 51:32 52:32] "
        "Eski Evraklar(32, Eski Evrak (Çek, Senet, VİSA) Listeleri, 0)[106:32 107:32 110:32 111:32 108:32 109:32]]",
        "Personel(2, Personel, 1)[72:2 236:2 204:2 205:2 Avans / Maaş(2, Personel Avans / Maaş İşlemleri, 1)[233:2 87:2 "
        "33:2 206:2]]",
        "Banka Kartları(8, Banka Kart İşlemleri, 1)[95:8 207:8 208:8 20:134 21:147 13:66 14:67 22:54 23:62 163:61 "
        "92:157 Eski İşlemler(8, Eski Baka İşlemleri, 0)[209:134 210:147 211:66 212:67 213:54 214:62 215:61 216:157]]",
        "Kasa(24, Kasa İşlemleri, 1)[18:24 84:24 19:24 15:24 13:66 14:67 1:32 0:32]",
        "Raporlar(40, Raporlar, 1)[126:40 217:40 127:40 218:40]",
        "Araçlar(7, Araçlar, 1)[128:18 129:8 130:8 226:8 221:7 222:3 223:68 71:122 224:110 225:119 131:10 132:10 "
        "135:66 136:67 133:33 134:197 227:213 148:18]",
    };
    // Fatal on purpose: the loop indexes expected by the table's positions and would run past its
    // end if the table were longer.
    ASSERT_EQ(table.Count(), expected.size());
    for (int i = 0; i < table.Count(); ++i)
        EXPECT_EQ(Outline(*table[i]), expected[i]);
    // Counts entries, not distinct tags. The 23 commands under "Cari Hareketler" count twice, once
    // inside "Cari Kartlar" and once as a group of their own.
    EXPECT_EQ(All().size(), 165);
    EXPECT_EQ(table.Commands().Count(), 0) << "the main window adds the quit command";
}

TEST_F(CatalogueTest, TextsAndFlagsAreTheCataloguesOwn)
{
    const QList<PCommand> all = All();
    // The stock, staff and bank card commands whose inSubMenu flag must be off. Every other
    // command must have it on, including the account ones such as 66 and 234, so a new command
    // fails here until its flag is settled.
    const QList<int> outOfPopups = {67, 235, 36, 37, 191, 38, 202, 203, 72, 236, 204, 205, 95, 207, 208};
    for (PCommand command : all) {
        // Tag 99 is the single command kept out of the tree.
        EXPECT_EQ(command->InTree, command->Tag != 99) << command->Tag;
        EXPECT_TRUE(command->InMenu && command->InEdit) << command->Tag;
        EXPECT_EQ(command->inSubMenu, !outOfPopups.contains(command->Tag)) << command->Tag;
        EXPECT_FALSE(command->CommandName.isEmpty()) << command->Tag;
    }
    struct Case {
        int tag;
        const char* name;
        const char* caption;
        const char* aciklama;
    };
    // The first entry of a tag in search order, slips of the catalogue kept.
    const Case cases[] = {
        {13, "NakitGiris", "Nakit Giriş", "Kasadan Bankaya Nakit Girişi"},
        {184, "CariGelirGider", "Cari Karttan Gelir/Gider", "Cari Gelir/Gider"},
        {31, "PeşinSatis", "Peşin Satış Faturası", "Yeni Peşin Satış Faturası"},
        {95, "BankaKartlari", "Banka Kartları", "Bankaya Gelen Havale"},
        {157, "SatisIrsaliye", "Satış İrsaliyesi", "Yeni Satış İade İrsaliyesi"},
        {159, "SatisIrsaliyeFatura", "Faturası Kesilmeyen Satı İrsaliyeleri", "Faturası Kesilmeyen Satış İrsaliyeleri"},
        {193, "StokMaliyet", "Stok Maliyetlendirme", "Aış Fiyatına Göre Stok Maliyetlendirme"},
        {199, "Taksitler", "Taksit Alacakları", "Taksit Alackları"},
        {201, "EtiketYazdir", "Etiket Yazdir", "Etiket Yazdir"},
        {216, "EskiBankaVirman", "Virman", "BankaHesapları Arası Virman"},
        {38, "BayrakKodlar", "Bayrak Kod Tanımları", "Bayrak Kod (Tartılı Ürünler Tanım) Listesi "},
        {131, "Komutar", "Komutlar", "Komutlar Listesi"},
    };
    for (const Case& c : cases) {
        // The lookup returns the first entry in walking order. For 184, which stands twice in
        // "Cari Kartlar", that is position 7 with the description "Cari Gelir/Gider", not position
        // 10.
        const PCommand command = table.CommandByTag(c.tag);
        ASSERT_NE(command, nullptr) << c.tag;
        EXPECT_EQ(command->CommandName, QString::fromUtf8(c.name));
        EXPECT_EQ(command->Caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(command->Aciklama, QString::fromUtf8(c.aciklama));
    }
    // The second entries carry their own captions.
    const TCommandGroup& cash = *table.GroupByName(QStringLiteral("Kasa"));
    // Positions 4 and 5 are tags 13 and 14 again. The same transaction reads the other way round
    // from the cash side: 13 is "Nakit Giriş" for the bank and "Kasa Nakit Çıkışı" here.
    EXPECT_EQ(cash.Commands[4]->Caption, QStringLiteral("Kasa Nakit Çıkışı"));
    EXPECT_EQ(cash.Commands[5]->Caption, QStringLiteral("Kasa Nakit Girişi"));
    EXPECT_EQ(cash.Commands[5]->Aciklama, QStringLiteral("Bankadan Kasaya Nakit Çıkışı"));
    const TCommandGroup& accounts = *table.GroupByName(QStringLiteral("Cari Kartlar"));
    EXPECT_EQ(accounts.Commands[10]->Caption, QStringLiteral("Cari Gelir Gider"));
    EXPECT_EQ(accounts.Commands[10]->Aciklama, QStringLiteral("Cari Gelir / Gider Fişi"));
}

TEST_F(CatalogueTest, EveryTagOfTheCatalogueHasWhatItRuns)
{
    // Tags listed in the catalogue that have no effect. The check works both ways, so giving one
    // of them an effect means taking it off this list.
    const QList<int> nothing = {72, 196, 229, 230, 232};
    for (PCommand command : All()) {
        const CatalogueTarget target = CatalogueCommand(command->Tag);
        // A tag runs either through a handler group shared with the ribbon or through an effect of
        // its own; one of the two is enough.
        const bool runs = target.group != CommandGroup::None || target.effect.kind != CommandEffect::Nothing;
        EXPECT_EQ(runs, !nothing.contains(command->Tag)) << command->Tag;
        // Naming a group is not sufficient: the group must also know the tag it is handed, or the
        // command would look wired and still do nothing.
        if (target.group != CommandGroup::None)
            EXPECT_NE(GroupEffect(target.group, target.groupTag).kind, CommandEffect::Nothing) << command->Tag;
    }
    // The quit tag resolves although the table built here has no such entry, and 246, which is no
    // entry either, falls through to nothing instead of failing.
    EXPECT_EQ(CatalogueCommand(9999).effect.kind, CommandEffect::Quit);
    EXPECT_EQ(CatalogueCommand(246).effect.kind, CommandEffect::Nothing);
}

}  // namespace
