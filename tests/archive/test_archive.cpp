// Saving into the archive, on SQLite and on a PostgreSQL server the tests start. What
// was stored is read back with plain SQL, not through the code under test.
#include "PostgresServer.h"
#include "TestSupport.h"

#include "archive/InvoiceArchive.h"
#include "localisation/TextsGateway.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>

#include <memory>

using namespace invorator;
using namespace testing_support;

namespace {

PostgresServer *server = nullptr;
QString serverProblem;
int databases = 0;

// One archive per test: a copy of the built SQLite file, or a new database on the server.
struct Archive
{
    explicit Archive(bool postgres, bool init = true)
    {
        if (!postgres) {
            location = dir.filePath("Invoices.mdb");
            if (init)
                QFile::copy(PROGRAM_FOLDER "/DB/Invoices.mdb", location);
            else
                writeFile(dir, "Invoices.mdb", {});
            QFile::setPermissions(location, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            location = server->createDatabase(QString("archive%1").arg(++databases));
            if (location.isEmpty()) {
                // Never the program folder's archive: a test without its own finds none.
                ADD_FAILURE() << "no database for the test";
                location = dir.filePath("no-archive.mdb");
            } else if (init) {
                EXPECT_TRUE(InitArchive(*ArchiveLocation::parse(location, {}), {}));
            }
        }
        // The reading side: a connection of the test's own.
        reader = QSqlDatabase::addDatabase(postgres ? "QPSQL" : "QSQLITE", "reader" + location);
        if (postgres) {
            const QUrl url(location);
            reader.setHostName(url.host());
            reader.setPort(url.port());
            reader.setDatabaseName(url.path().mid(1));
            reader.setUserName(url.userName());
        } else {
            reader.setDatabaseName(location);
        }
        // Exact decimals come back as their text, not as doubles.
        reader.setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(reader.open()) << reader.lastError().text().toStdString();
    }
    ~Archive()
    {
        const QString name = reader.connectionName();
        reader.close();
        reader = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

    // The first column of every row of a query, as text.
    QStringList column(const QString &sql) const
    {
        QStringList values;
        QSqlQuery q(reader);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        while (q.next())
            values << (q.value(0).isNull() ? QString("<null>") : q.value(0).toString());
        return values;
    }
    QString value(const QString &sql) const { return column(sql).value(0, "<none>"); }
    // Whether a statement of the test's own connection is refused.
    bool refused(const QString &sql) const
    {
        QSqlQuery q(reader);
        return !q.exec(sql);
    }
    int count(const char *table) const
    {
        return value(QString("SELECT count(*) FROM %1").arg(table)).toInt();
    }

    QTemporaryDir dir;
    QString location;
    QSqlDatabase reader;
};

// Imports a file, then saves what is shown with what the import read.
struct Saving
{
    explicit Saving(const Archive &archive) { run.state.ArchiveSetting = archive.location; }
    SaveOutcome save()
    {
        report = SaveToArchive(run.state, run.model, run.result);
        return report.outcome;
    }
    ImportRun run;
    SaveReport report;
};

QByteArray line(const char *id, const char *quantity, const char *price, const char *rate)
{
    return QString(R"(<ram:IncludedSupplyChainTradeLineItem>
<ram:AssociatedDocumentLineDocument><ram:LineID>%1</ram:LineID></ram:AssociatedDocumentLineDocument>
<ram:SpecifiedTradeProduct><ram:Name>Teil %1</ram:Name></ram:SpecifiedTradeProduct>
<ram:SpecifiedLineTradeAgreement><ram:NetPriceProductTradePrice><ram:ChargeAmount>%3</ram:ChargeAmount></ram:NetPriceProductTradePrice></ram:SpecifiedLineTradeAgreement>
<ram:SpecifiedLineTradeDelivery><ram:BilledQuantity>%2</ram:BilledQuantity></ram:SpecifiedLineTradeDelivery>
<ram:SpecifiedLineTradeSettlement><ram:ApplicableTradeTax><ram:RateApplicablePercent>%4</ram:RateApplicablePercent></ram:ApplicableTradeTax></ram:SpecifiedLineTradeSettlement>
</ram:IncludedSupplyChainTradeLineItem>)")
        .arg(id, quantity, price, rate)
        .toUtf8();
}

// An invoice of the given lines, issued on 1 December 2026, without totals (every amount 0),
// from a seller with this VAT identifier (none when empty).
QByteArray invoice(const QByteArray &number, const QByteArray &lines, const QByteArray &sellerVatId = {})
{
    const QByteArray seller =
        sellerVatId.isEmpty()
            ? QByteArray()
            : "<ram:ApplicableHeaderTradeAgreement><ram:SellerTradeParty><ram:Name>S</ram:Name>"
              "<ram:SpecifiedTaxRegistration><ram:ID schemeID=\"VA\">" +
                  sellerVatId +
                  "</ram:ID></ram:SpecifiedTaxRegistration></ram:SellerTradeParty>"
                  "</ram:ApplicableHeaderTradeAgreement>";
    return ciiDocument("<ram:ID>" + number +
                           "</ram:ID><ram:IssueDateTime><udt:DateTimeString>20261201"
                           "</udt:DateTimeString></ram:IssueDateTime>",
                       lines + seller + "<ram:ApplicableHeaderTradeSettlement/>");
}

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

class ArchiveTest : public ::testing::TestWithParam<bool>
{
public:
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!GetParam())
            return;
        // Started on first use, once per test program.
        if (!server && serverProblem.isEmpty()) {
            server = new PostgresServer;
            if (!server->start(&serverProblem)) {
                delete server;
                server = nullptr;
            }
        }
        // The test command installs PostgreSQL: a server that does not start is a failure.
        ASSERT_NE(server, nullptr) << serverProblem.toStdString();
    }
};

std::string engineName(const ::testing::TestParamInfo<bool> &info)
{
    return info.param ? "PostgreSQL" : "SQLite";
}

} // namespace

// A first save inserts the header with the creating user; a second one of the same seller
// and number adds a version and marks the first as replaced, which keeps its header, lines
// and allowances; the file is stored once. What is archived cannot be changed through SQL.
TEST_P(ArchiveTest, SavesWhatIsShownAndUpdatesOnTheSecondSave)
{
    Archive archive(GetParam());
    Saving s(archive);
    const QString file = sample("Rechnung-2026-0815.xml");
    ASSERT_EQ(s.run.run(file), ImportOutcome::Read);
    ASSERT_EQ(s.save(), SaveOutcome::Saved);
    ASSERT_EQ(s.report.messages.size(), 1u);
    EXPECT_EQ(s.report.messages[0].text, GetMeldung(s.run.state, 43) +
                                             GetMeldung(s.run.state, 138).arg(file) + "\r\n" +
                                             GetMeldung(s.run.state, 46));
    EXPECT_FALSE(s.report.replaced);
    const char *header =
        "SELECT %1 FROM tblInvoice WHERE InvoiceNumber = 'RE-2026-0815' AND ReplacedDate IS NULL";
    const auto field = [&](const char *column) {
        return archive.value(QString(header).arg(column));
    };
    EXPECT_EQ(field("CreateUser"), s.run.state.UserName);
    EXPECT_EQ(field("ChangeUser"), "<null>");
    EXPECT_EQ(field("InvoiceDate"), "18.11.2026");
    EXPECT_EQ(field("PayableBy"), "02.12.2026");
    EXPECT_EQ(field("InvoiceType"), "Rechnung") << "the shown name, not the code";
    EXPECT_TRUE(field("PaymentMethod").startsWith("Lieferung und Montage")) << "the note";
    EXPECT_EQ(field("Remarks"), "Zahlbar innerhalb von 14 Tagen ohne Abzug.") << "the payment terms";
    EXPECT_EQ(field("SellerName"), "Holzwerk Brandt GmbH");
    // An empty text is stored as the empty string, an empty identifier as Null.
    EXPECT_EQ(field("BuyerContactPhone"), "");
    EXPECT_EQ(field("CustomizationID"), "<null>");
    EXPECT_EQ(field("CurrencyCode"), "EUR");
    EXPECT_EQ(field("RoutingID"), "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0");
    // Each amount of the totals in its own column, exactly as shown.
    const std::pair<const char *, const char *> amounts[] = {
        {"SumOfNet", "369.10"},     {"TaxAmountWithVAT", "372.00"}, {"TotalAmountWithoutVAT", "433.13"},
        {"Dicounts", "10.00"},      {"Sucharges", "12.90"},         {"Prepayment", "100.00"},
        {"RoundingAmount", "0.00"}, {"PaymentDue", "333.13"}};
    for (const auto &[column, amount] : amounts)
        EXPECT_EQ(field(column), amount) << column;
    // What a bookkeeper searches by: the VAT total as the XML gives it (not the gross less the
    // net shown beside the header), the identity, the checks, the fingerprint of the file.
    const std::pair<const char *, QString> searched[] = {{"VatTotal", "61.13"},
                                                         {"AmountDue", "333.13"},
                                                         {"Currency", "EUR"},
                                                         {"SellerKey", "DE298765431"},
                                                         {"SellerVatID", "DE298765431"},
                                                         {"BuyerVatID", "<null>"},
                                                         {"IBAN", "DE02 1203 0000 0000 2020 51"},
                                                         {"DueDate", "2026-12-02"},
                                                         {"DocumentTypeCode", "380"},
                                                         {"SumsCheck", "agree"},
                                                         {"Validation", "valid"},
                                                         {"FileSha256", sha256(readFile(file))},
                                                         {"ReplacedDate", "<null>"}};
    for (const auto &[column, expected] : searched)
        EXPECT_EQ(field(column), expected) << column;
    EXPECT_EQ(archive.column("SELECT LineID FROM tblInvoice_Items ORDER BY Pos"),
              QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(archive.value("SELECT Quantity FROM tblInvoice_Items WHERE Pos = 4").toDouble(), -2);
    EXPECT_EQ(archive.column("SELECT Code FROM tblInvoice_Deduction ORDER BY ID"),
              QStringList({"Sonderrabatt", "Versandkosten"}));
    EXPECT_DOUBLE_EQ(archive.value("SELECT Amount FROM tblInvoice_Deduction WHERE reason = 'FC'").toDouble(),
                     12.9);
    EXPECT_EQ(archive.value("SELECT FileSize FROM tblDocuments").toInt(), readFile(file).size());
    EXPECT_EQ(archive.value("SELECT Sha256 FROM tblDocuments"), sha256(readFile(file)));
    EXPECT_EQ(field("DocumentID"), archive.value("SELECT ID FROM tblDocuments"));
    EXPECT_EQ(archive.value("SELECT FileType FROM tblDocuments"), "xml");

    const QString created = field("CreateDate");
    const QString first = field("ID");
    ASSERT_EQ(s.save(), SaveOutcome::Saved);
    EXPECT_TRUE(s.report.replaced);
    EXPECT_EQ(archive.count("tblInvoice"), 2);
    EXPECT_NE(field("ID"), first);
    EXPECT_EQ(field("CreateDate"), created) << "a version keeps when the invoice was first archived";
    EXPECT_EQ(field("ChangeUser"), s.run.state.UserName);
    EXPECT_EQ(archive.value("SELECT ReplacedUser FROM tblInvoice WHERE ID = " + first), s.run.state.UserName);
    EXPECT_NE(archive.value("SELECT ReplacedDate FROM tblInvoice WHERE ID = " + first), "<null>");
    for (const char *child : {"tblInvoice_Items", "tblInvoice_Deduction"})
        EXPECT_EQ(archive.column(
                      QString("SELECT count(*) FROM %1 GROUP BY InvoiceID ORDER BY InvoiceID").arg(child)),
                  QString(child).endsWith("Items") ? QStringList({"4", "4"}) : QStringList({"2", "2"}))
            << child;
    EXPECT_EQ(archive.count("tblDocuments"), 1) << "the same content is stored once";

    // Stored files and replaced versions with their lines refuse every change.
    const QString replaced = "(SELECT ID FROM tblInvoice WHERE ReplacedDate IS NOT NULL)";
    const QString hostile[] = {"UPDATE tblDocuments SET BinaryFile = NULL",
                               "DELETE FROM tblDocuments",
                               "UPDATE tblInvoice SET PaymentDue = 0 WHERE ReplacedDate IS NOT NULL",
                               "UPDATE tblInvoice SET ReplacedDate = NULL",
                               "DELETE FROM tblInvoice",
                               "UPDATE tblInvoice_Items SET Net = 0 WHERE InvoiceID IN " + replaced,
                               "DELETE FROM tblInvoice_Deduction WHERE InvoiceID IN " + replaced};
    for (const QString &sql : hostile)
        EXPECT_TRUE(archive.refused(sql)) << sql.toStdString();
    if (GetParam()) {
        EXPECT_TRUE(archive.refused("TRUNCATE tblDocuments, tblInvoice"));
    }
    EXPECT_EQ(archive.value("SELECT count(*) FROM tblDocuments WHERE BinaryFile IS NOT NULL"), "1");
    EXPECT_EQ(archive.count("tblInvoice"), 2);
    EXPECT_EQ(archive.count("tblInvoice_Items"), 8);
    EXPECT_EQ(archive.count("tblInvoice_Deduction"), 4);
}

// The values a line and a header store, exactly as shown: 2 × 100 at 19 % gives a gross
// price of 119 and totals of 238 and 200, a quantity keeps its four decimals and one of 400
// digits every digit; a number with an apostrophe is an ordinary number; without a due date
// the issue date is the payable date; a line without a VAT rate keeps Null there. The whole
// invoice is one transaction: a step that fails (a quantity that is no number, an empty
// prepaid amount) leaves nothing of the new save, and says which step it was. The document
// stored is the file as its import read it, even when the file was changed or removed since.
TEST_P(ArchiveTest, StoresEachColumnExactlyAndAFailedStepLeavesNothing)
{
    Archive archive(GetParam());
    Saving s(archive);
    QTemporaryDir dir;
    const QString file = writeFile(
        dir, "r.xml", invoice("O'Brien-1", line("1", "2", "100", "19") + line("2", "1", "50", "7")));
    ASSERT_EQ(s.run.run(file), ImportOutcome::Read);
    const QString longQuantity = "1" + QString(399, '0') + ",5";
    s.run.model.lvTable.setCell(1, LineColumn::Quantity, "1,2345");
    ASSERT_EQ(s.save(), SaveOutcome::Saved);
    EXPECT_FALSE(s.report.replaced);
    EXPECT_EQ(archive.column("SELECT InvoiceNumber FROM tblInvoice"), QStringList({"O'Brien-1"}));
    EXPECT_EQ(archive.value("SELECT PayableBy FROM tblInvoice"), "01.12.2026");
    EXPECT_EQ(archive.value("SELECT CurrencyCode FROM tblInvoice"), "<null>");
    const auto item = [&](const char *column, int pos) {
        return archive.value(QString("SELECT %1 FROM tblInvoice_Items WHERE Pos = %2").arg(column).arg(pos));
    };
    const std::pair<const char *, const char *> items[] = {{"Quantity", "2.00"},     {"Net", "100.00"},
                                                           {"Gross", "119.00"},      {"VAT", "19"},
                                                           {"TotalGross", "238.00"}, {"TotalNet", "200.00"}};
    for (const auto &[column, expected] : items)
        EXPECT_EQ(item(column, 1), expected) << column;
    EXPECT_EQ(item("Quantity", 2), "1.2345") << "four decimals stay four";
    EXPECT_EQ(item("TotalNet", 2), "61.725");
    EXPECT_EQ(archive.value("SELECT InvoiceNumber FROM tblDocuments"), "O'Brien-1");

    // A failed step leaves the archive as the last save left it: header, lines, documents.
    s.run.model[So::DuePayable].setText("12.345.678.901.234.567,89");
    s.run.model.lvTable.setCell(0, LineColumn::Quantity, longQuantity);
    s.run.model.lvTable.setCell(1, LineColumn::Quantity, "1,2x"); // fails the second line
    EXPECT_EQ(s.save(), SaveOutcome::NotSaved);
    EXPECT_EQ(s.report.failedStep, SaveStep::Items);
    ASSERT_EQ(s.report.messages.size(), 1u);
    EXPECT_EQ(s.report.messages[0].number, 45);
    EXPECT_EQ(s.report.messages[0].text, GetMeldung(s.run.state, 45) + "\r\n" + GetMeldung(s.run.state, 48));
    const auto unchanged = [&](const char *step) {
        EXPECT_EQ(archive.value("SELECT PaymentDue FROM tblInvoice"), "0.00") << step;
        EXPECT_EQ(archive.column("SELECT Quantity FROM tblInvoice_Items ORDER BY Pos"),
                  QStringList({"2.00", "1.2345"}))
            << step;
        EXPECT_EQ(archive.count("tblDocuments"), 1) << step;
    };
    unchanged("lines");
    s.run.model[So::Prepaid].setText(QString());
    s.run.model.lvTable.setCell(1, LineColumn::Quantity, "1,2345");
    s.run.model.lvTable.setCell(1, LineColumn::VatRate, QString());
    EXPECT_EQ(s.save(), SaveOutcome::NotSaved);
    EXPECT_EQ(s.report.failedStep, SaveStep::Header);
    EXPECT_EQ(s.report.messages.at(0).number, 44);
    unchanged("header");

    // The 400 digits are stored as they are; the line without a rate has no gross amounts.
    s.run.model[So::Prepaid].setText("100,00");
    ASSERT_EQ(s.save(), SaveOutcome::Saved);
    EXPECT_TRUE(s.report.replaced);
    const auto latest = [&](const char *column, int pos) {
        return archive.value(QString("SELECT i.%1 FROM tblInvoice_Items i JOIN tblInvoice h ON h.ID = "
                                     "i.InvoiceID WHERE h.ReplacedDate IS NULL AND i.Pos = %2")
                                 .arg(column)
                                 .arg(pos));
    };
    EXPECT_EQ(latest("Quantity", 1), "1" + QString(399, '0') + ".5");
    for (const char *column : {"VAT", "Gross", "TotalGross"})
        EXPECT_EQ(latest(column, 2), "<null>") << column;
    EXPECT_EQ(latest("TotalNet", 2), "61.725");
    EXPECT_EQ(archive.value("SELECT PaymentDue FROM tblInvoice WHERE ReplacedDate IS NULL"),
              "12345678901234567.89");

    ASSERT_EQ(s.run.run(file), ImportOutcome::Read);
    const QByteArray read = readFile(file);
    writeFile(dir, "r.xml", invoice("Other-2", line("1", "1", "1", "19")));
    EXPECT_EQ(s.save(), SaveOutcome::Saved);
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(s.save(), SaveOutcome::Saved);
    EXPECT_EQ(archive.column("SELECT BinaryFile FROM tblDocuments ORDER BY ID"),
              QStringList({QString::fromUtf8(read)}))
        << "the file as read, not as it is on disk now, once";
    EXPECT_EQ(archive.column("SELECT DISTINCT InvoiceNumber FROM tblInvoice"), QStringList({"O'Brien-1"}));
}

// An archive made by an earlier version keeps the lines' numbers as doubles: a value a
// double holds exactly is stored, one it cannot hold fails the save and stores nothing.
TEST(ArchiveFiles, AnOlderArchiveTakesOnlyWhatADoubleHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    ASSERT_TRUE(InitArchive(*ArchiveLocation::parse(path, dir.path()), dir.path()));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("DROP TABLE tblInvoice_Items"));
        ASSERT_TRUE(q.exec("DELETE FROM tblArchiveInfo"));
        ASSERT_TRUE(
            q.exec("CREATE TABLE tblInvoice_Items (ID INTEGER PRIMARY KEY AUTOINCREMENT, InvoiceNumber "
                   "TEXT NOT NULL, Pos SMALLINT, LineID TEXT, ItemName TEXT, Description TEXT, Quantity "
                   "REAL, Net REAL, Gross REAL, VAT REAL, TotalGross REAL, TotalNet REAL)"));
    }
    QSqlDatabase::removeDatabase("old");
    ImportRun run;
    run.state.ArchiveSetting = path;
    const QString file = writeFile(dir, "r.xml", invoice("D-1", line("1", "3", "0.10", "19")));
    ASSERT_EQ(run.run(file), ImportOutcome::Read);
    EXPECT_EQ(SaveToArchive(run.state, run.model, run.result).outcome, SaveOutcome::Saved);
    run.model.lvTable.setCell(0, LineColumn::Quantity, "0,1000000000000000000001");
    const SaveReport inexact = SaveToArchive(run.state, run.model, run.result);
    EXPECT_EQ(inexact.outcome, SaveOutcome::NotSaved);
    EXPECT_EQ(inexact.failedStep, SaveStep::Items);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(
        q.exec("SELECT Quantity, TotalNet, (SELECT count(*) FROM tblDocuments) FROM tblInvoice_Items"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 3.0);
    EXPECT_EQ(q.value(1).toDouble(), 0.3) << "3 × 0.10 as the double of 0.3";
    EXPECT_EQ(q.value(2).toInt(), 1) << "the failed save left no document";
    q.finish();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("check");
}

// Two programs saving sixty invoices each into one archive at the same time, forty of them
// the same numbers in the same order, so that both save one number at the same moment:
// nothing is lost, each number has one latest version with its own lines, and each
// program's report names every file, in the order given.
TEST_P(ArchiveTest, TwoProgramsSaveAtTheSameTime)
{
    Archive archive(GetParam());
    QTemporaryDir dir;
    QStringList all;
    for (int i = 0; i < 80; ++i)
        all << writeFile(
            dir, QString("r%1.xml").arg(i),
            invoice("C-" + QByteArray::number(i),
                    line("1", "2", "100", "19") + line("2", "1", "50", "7") + line("3", "3", "10", "19")));
    const QStringList files[2] = {all.mid(0, 60), all.mid(0, 40) + all.mid(60, 20)};
    QProcess runs[2];
    for (int p = 0; p < 2; ++p)
        runs[p].start(PROGRAM_FOLDER "/invorator-cli",
                      QStringList{"save", "--archive", archive.location} + files[p]);
    for (int p = 0; p < 2; ++p) {
        ASSERT_TRUE(runs[p].waitForFinished(120000));
        EXPECT_EQ(runs[p].exitCode(), 0) << runs[p].readAllStandardError().toStdString();
        QStringList named;
        for (const QByteArray &l : runs[p].readAllStandardOutput().split('\n'))
            if (!l.isEmpty())
                named << QString::fromUtf8(l.left(l.indexOf(": ")));
        EXPECT_EQ(named, files[p]);
    }
    EXPECT_EQ(archive.count("tblInvoice"), 120);
    EXPECT_EQ(
        archive.value("SELECT count(DISTINCT InvoiceNumber) FROM tblInvoice WHERE ReplacedDate IS NULL"),
        "80");
    EXPECT_EQ(archive.value("SELECT count(*) FROM tblInvoice WHERE ReplacedDate IS NULL"), "80");
    EXPECT_EQ(archive.value("SELECT count(*) FROM tblInvoice_Items i JOIN tblInvoice h ON h.ID = i.InvoiceID "
                            "AND h.InvoiceNumber = i.InvoiceNumber"),
              "360")
        << "three lines for every version";
    EXPECT_EQ(archive.count("tblDocuments"), 80);
}

// A save of an invoice another program is saving waits for it; when the other holds its
// lock too long, the save ends within 15 s with "Fehler: " and the reason. Once the other
// has ended, the waiting save replaces its version.
TEST_P(ArchiveTest, ASaveWaitsForAnotherSaveOfTheSameInvoice)
{
    Archive archive(GetParam());
    QTemporaryDir dir;
    const QString file = writeFile(dir, "w.xml", invoice("W-1", line("1", "2", "100", "19"), "DE1"));
    // The other program is halfway: its header row is written, its transaction still open.
    ASSERT_TRUE(archive.reader.transaction());
    QSqlQuery other(archive.reader);
    if (GetParam()) {
        ASSERT_TRUE(other.exec("SELECT pg_advisory_xact_lock(hashtext('DE1' || chr(10) || 'W-1'))"));
    }
    ASSERT_TRUE(other.exec("INSERT INTO tblInvoice (InvoiceNumber, SellerKey) VALUES ('W-1', 'DE1')"));
    QProcess save;
    QElapsedTimer clock;
    clock.start();
    save.start(PROGRAM_FOLDER "/invorator-cli", {"save", "--archive", archive.location, file});
    ASSERT_TRUE(save.waitForFinished(15000)) << "a lock held too long ends the wait";
    EXPECT_GT(clock.elapsed(), 5000);
    EXPECT_EQ(save.exitCode(), 3);
    const QString refused = QString::fromUtf8(save.readAllStandardError());
    EXPECT_TRUE(refused.contains(file + ": [none]  (0): Fehler: ")) << refused.toStdString();
    EXPECT_GT(refused.section("Fehler: ", 1).trimmed().size(), 5) << "the reason";

    save.start(PROGRAM_FOLDER "/invorator-cli", {"save", "--archive", archive.location, file});
    EXPECT_FALSE(save.waitForFinished(1500)) << "the save waits for the other";
    ASSERT_TRUE(archive.reader.commit());
    ASSERT_TRUE(save.waitForFinished(30000));
    EXPECT_EQ(save.exitCode(), 0) << save.readAllStandardError().toStdString();
    EXPECT_EQ(archive.count("tblInvoice"), 2);
    EXPECT_EQ(archive.value("SELECT ReplacedUser FROM tblInvoice WHERE SellerName IS NULL"),
              SharedState(PROGRAM_FOLDER).UserName)
        << "the waiting save replaced the other's version";

    // A server that takes connections but no longer answers ends the save in time, too.
    if (GetParam()) {
        const pid_t postmaster = static_cast<pid_t>(server->processId());
        ASSERT_EQ(::kill(postmaster, SIGSTOP), 0);
        clock.restart();
        save.start(PROGRAM_FOLDER "/invorator-cli", {"save", "--archive", archive.location, file});
        const bool ended = save.waitForFinished(15000);
        ::kill(postmaster, SIGCONT);
        ASSERT_TRUE(ended) << "a frozen server ends the save within 15 s";
        EXPECT_EQ(save.exitCode(), 3);
        EXPECT_TRUE(save.readAllStandardError().contains(": Fehler: "));
    }
}

// The same number from two sellers is two invoices: neither replaces the other, and only
// the seller's own is asked about. A re-save killed while it holds its transaction leaves
// the earlier version whole, and the next save goes through.
TEST_P(ArchiveTest, SellerAndNumberAreTheIdentityAndAKilledSaveLeavesTheEarlierOne)
{
    Archive archive(GetParam());
    QTemporaryDir dir;
    const auto saveAs = [&](const QByteArray &seller, const QByteArray &lines) {
        Saving s(archive);
        EXPECT_EQ(s.run.run(writeFile(dir, seller + ".xml", invoice("4711", lines, seller))),
                  ImportOutcome::Read);
        EXPECT_EQ(s.save(), SaveOutcome::Saved);
        return s.report.replaced;
    };
    EXPECT_FALSE(saveAs("DE100", line("1", "1", "10", "19")));
    EXPECT_FALSE(saveAs("DE200", line("1", "2", "20", "7") + line("2", "3", "30", "7")));
    EXPECT_FALSE(saveAs("", line("1", "5", "50", "19"))) << "a seller without identifiers is one more";
    Saving asked(archive);
    ASSERT_EQ(asked.run.run(dir.filePath("DE100.xml")), ImportOutcome::Read);
    EXPECT_TRUE(ArchiveSave(asked.run.state).holds(asked.run.model));
    asked.run.model[Seller.VatId].setText("DE300");
    EXPECT_FALSE(ArchiveSave(asked.run.state).holds(asked.run.model));
    EXPECT_TRUE(saveAs("DE100", line("1", "4", "40", "19")));
    const auto items = [&] {
        return archive.column(
            "SELECT h.SellerKey || ' ' || i.Quantity FROM tblInvoice_Items i JOIN tblInvoice h ON "
            "h.ID = i.InvoiceID WHERE h.ReplacedDate IS NULL ORDER BY h.SellerKey, i.Pos");
    };
    const QStringList before = {" 5.00", "DE100 4.00", "DE200 2.00", "DE200 3.00"};
    EXPECT_EQ(items(), before);

    const QString changed = writeFile(dir, "k.xml", invoice("4711", line("1", "9", "90", "19"), "DE200"));
    QProcess save;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("INVORATOR_TEST_PAUSE_SAVE", "items");
    save.setProcessEnvironment(env);
    save.setReadChannel(QProcess::StandardError);
    save.start(PROGRAM_FOLDER "/invorator-cli", {"save", "--archive", archive.location, changed});
    ASSERT_TRUE(save.waitForReadyRead(30000));
    ASSERT_TRUE(save.readAllStandardError().contains("paused\n"))
        << "the header is written, the lines not yet";
    save.kill();
    ASSERT_TRUE(save.waitForFinished(5000));
    EXPECT_EQ(items(), before);
    EXPECT_EQ(archive.count("tblInvoice"), 4);
    EXPECT_EQ(archive.count("tblDocuments"), 4);
    save.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    save.start(PROGRAM_FOLDER "/invorator-cli", {"save", "--archive", archive.location, changed});
    ASSERT_TRUE(save.waitForFinished(30000));
    EXPECT_EQ(save.exitCode(), 0) << save.readAllStandardError().toStdString();
    EXPECT_EQ(items(), QStringList({" 5.00", "DE100 4.00", "DE200 9.00"}));
}

// An archive of the first schema, as the program before this one created it: archive-init
// adds the new columns, gives the rows their seller, version and fingerprint, installs the
// rules and records the version; saving into it goes on from the rows it has.
TEST_P(ArchiveTest, AnArchiveOfTheFirstSchemaIsUpgradedInPlace)
{
    Archive archive(GetParam(), false);
    QString old = "CREATE TABLE tblInvoice (ID INTEGER PRIMARY KEY AUTOINCREMENT, CreateDate DATETIME, "
                  "CreateUser TEXT, ChangeDate DATETIME, ChangeUser TEXT, RoutingID TEXT, InvoiceNumber TEXT "
                  "NOT NULL, Subject TEXT, InvoiceDate TEXT, PayableBy TEXT, InvoiceType TEXT, PaymentMethod "
                  "TEXT, Remarks TEXT";
    for (const char *party : {"Seller", "Buyer"})
        for (const char *column : {"Name", "TaxNumber", "RecipiedEMail", "Street", "Country", "Zip", "City",
                                   "ContactPerson", "ContactEmail", "ContactPhone"})
            old += QString(", %1%2 TEXT").arg(party, column);
    for (const char *column : {"SumOfNet", "TaxAmountWithVAT", "TotalAmountWithoutVAT", "Dicounts",
                               "Sucharges", "Prepayment", "RoundingAmount", "PaymentDue"})
        old += QString(", %1 DECIMAL_TEXT").arg(column);
    old +=
        ", CustomizationID TEXT, ProfileID TEXT, AccountingCost TEXT, CurrencyCode TEXT);"
        "CREATE TABLE tblInvoice_Items (ID INTEGER PRIMARY KEY AUTOINCREMENT, InvoiceNumber TEXT NOT NULL, "
        "Pos SMALLINT, LineID TEXT, ItemName TEXT, Description TEXT, Quantity DECIMAL_TEXT, Net "
        "DECIMAL_TEXT, Gross DECIMAL_TEXT, VAT DECIMAL_TEXT, TotalGross DECIMAL_TEXT, TotalNet DECIMAL_TEXT);"
        "CREATE TABLE tblInvoice_Deduction (ID INTEGER PRIMARY KEY AUTOINCREMENT, InvoiceNumber TEXT NOT "
        "NULL, Code TEXT, reason TEXT, Factor TEXT, Amount DECIMAL_TEXT, BasicAmount DECIMAL_TEXT);"
        "CREATE TABLE tblDocuments (ID INTEGER PRIMARY KEY AUTOINCREMENT, DocType TEXT, InvoiceNumber TEXT "
        "NOT NULL, BinaryFile BLOB, FileName TEXT, FileType TEXT, FileSize INTEGER);"
        "INSERT INTO tblInvoice (InvoiceNumber, SellerName, SellerTaxNumber, PaymentDue) VALUES "
        "('U-1', 'Alt GmbH', 'DE555', 10.5), ('U-2', 'Ohne Nummer', '', 3);"
        "INSERT INTO tblInvoice_Items (InvoiceNumber, Pos, Quantity) VALUES ('U-1', 1, 1), ('U-1', 2, 2), "
        "('U-2', 1, 7);"
        "INSERT INTO tblInvoice_Deduction (InvoiceNumber, Code, Amount) VALUES ('U-2', 'R', 1)";
    if (GetParam()) {
        old.replace("INTEGER PRIMARY KEY AUTOINCREMENT", "BIGSERIAL PRIMARY KEY")
            .replace(" DATETIME", " TIMESTAMP")
            .replace(" DECIMAL_TEXT", " NUMERIC")
            .replace(" BLOB", " BYTEA");
    }
    for (const QString &statement : old.split(';'))
        ASSERT_FALSE(archive.refused(statement)) << statement.toStdString();
    const QByteArray files[] = {"first copy of U-1", "second copy of U-1"};
    for (const QByteArray &bytes : files) {
        QSqlQuery q(archive.reader);
        q.prepare("INSERT INTO tblDocuments (DocType, InvoiceNumber, BinaryFile) VALUES ('IN', 'U-1', ?)");
        q.addBindValue(bytes);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QProcess init;
    init.start(PROGRAM_FOLDER "/invorator-cli", {"archive-init", "--archive", archive.location});
    ASSERT_TRUE(init.waitForFinished(30000));
    ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();

    EXPECT_EQ(archive.value("SELECT Value FROM tblArchiveInfo WHERE Name = 'SchemaVersion'"), "2");
    EXPECT_EQ(archive.column("SELECT SellerKey FROM tblInvoice ORDER BY ID"),
              QStringList({"DE555", "Ohne Nummer"}));
    EXPECT_EQ(archive.column("SELECT h.InvoiceNumber FROM tblInvoice_Items i JOIN tblInvoice h ON h.ID = "
                             "i.InvoiceID ORDER BY i.ID"),
              QStringList({"U-1", "U-1", "U-2"}));
    EXPECT_EQ(archive.value("SELECT h.InvoiceNumber FROM tblInvoice_Deduction d JOIN tblInvoice h ON h.ID = "
                            "d.InvoiceID"),
              "U-2");
    EXPECT_EQ(archive.column("SELECT Sha256 FROM tblDocuments ORDER BY ID"),
              QStringList({sha256(files[0]), sha256(files[1])}));
    EXPECT_EQ(archive.value("SELECT FileSha256 FROM tblInvoice WHERE InvoiceNumber = 'U-1'"),
              sha256(files[1]))
        << "the header belongs to the last file saved with its number";
    EXPECT_EQ(archive.column("SELECT PaymentDue FROM tblInvoice ORDER BY ID").value(0).toDouble(), 10.5);
    EXPECT_TRUE(archive.refused("DELETE FROM tblDocuments"));

    QTemporaryDir dir;
    Saving s(archive);
    ASSERT_EQ(s.run.run(writeFile(dir, "u.xml", invoice("U-1", line("1", "1", "1", "19"), "DE555"))),
              ImportOutcome::Read);
    s.run.model[Seller.VatId].setText(QString()); // as the first schema knew it: the tax number
    s.run.model[Seller.TaxNumber].setText("DE555");
    ASSERT_EQ(s.save(), SaveOutcome::Saved);
    EXPECT_TRUE(s.report.replaced);
    EXPECT_EQ(archive.value("SELECT count(*) FROM tblInvoice WHERE ReplacedDate IS NULL"), "2");

    // The upgraded archive is found again: every version listed, every stored file intact.
    QProcess list;
    list.start(PROGRAM_FOLDER "/invorator-cli",
               {"archive", "list", "--all", "--format", "json", "--archive", archive.location});
    ASSERT_TRUE(list.waitForFinished(30000));
    const QJsonArray listed = QJsonDocument::fromJson(list.readAllStandardOutput()).array();
    ASSERT_EQ(listed.size(), 3) << list.readAllStandardError().toStdString();
    EXPECT_EQ(listed[0]["number"].toString(), "U-1");
    EXPECT_EQ(listed[0]["replaced"], QJsonValue());
    QProcess verify;
    verify.start(PROGRAM_FOLDER "/invorator-cli", {"archive", "verify", "--archive", archive.location});
    ASSERT_TRUE(verify.waitForFinished(30000));
    EXPECT_EQ(verify.exitCode(), 0) << verify.readAllStandardOutput().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveTest, ::testing::Values(false, true), engineName);

// Without an archive the command says so; one that is no database or lacks a table gives
// the engine's description before anything is asked; archive-init makes a usable one and
// changes nothing when run again.
TEST(ArchiveFiles, MissingBrokenAndNewArchives)
{
    QTemporaryDir dir;
    const QString invoice = sample("Rechnung-2026-0815.xml");
    ImportRun run;
    ASSERT_EQ(run.run(invoice), ImportOutcome::Read);
    run.state.ArchiveSetting = dir.filePath("missing.mdb");
    EXPECT_FALSE(ArchiveSave(run.state).ready());
    SaveReport report = SaveToArchive(run.state, run.model, run.result);
    EXPECT_EQ(report.outcome, SaveOutcome::NoArchive);
    EXPECT_EQ(report.messages.back().number, 49);
    for (const auto &[name, bytes] :
         {std::pair{"junk.mdb", QByteArray(4096, 'x')}, std::pair{"empty.mdb", QByteArray()}}) {
        run.state.ArchiveSetting = writeFile(dir, name, bytes);
        report = SaveToArchive(run.state, run.model, run.result);
        EXPECT_EQ(report.outcome, SaveOutcome::Failed) << name;
        ASSERT_EQ(report.messages.size(), 1u) << name;
        EXPECT_TRUE(report.messages[0].text.startsWith("Fehler: ")) << name;
        EXPECT_EQ(readFile(run.state.ArchiveSetting), bytes) << name;
    }
    const auto cli = [](const QStringList &arguments) {
        QProcess p;
        p.start(PROGRAM_FOLDER "/invorator-cli", arguments);
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::pair{p.exitCode(), p.readAllStandardOutput()};
    };
    const QString fresh = dir.filePath("fresh.mdb");
    EXPECT_EQ(cli({"archive-init", "--archive", fresh}).first, 0);
    EXPECT_EQ(cli({"archive-init", "--archive", fresh}).first, 0) << "run again";
    const auto saved = cli({"save", "--archive", fresh, invoice});
    EXPECT_EQ(saved.first, 0);
    EXPECT_TRUE(saved.second.contains(GetMeldung(run.state, 138).arg(invoice).toUtf8()));
    EXPECT_EQ(cli({"save", "--archive", dir.filePath("junk.mdb"), invoice}).first, 3);
    // A password belongs in the PostgreSQL password file, never in the settings.
    ArchiveLocation::Problem problem{};
    EXPECT_FALSE(ArchiveLocation::parse("postgresql://u:secret@127.0.0.1:1/db", {}, &problem));
    EXPECT_EQ(problem, ArchiveLocation::Problem::HoldsPassword);
    EXPECT_EQ(cli({"archive-init", "--archive", "postgresql://u:secret@127.0.0.1:1/db"}).first, 2);
    // The password from the environment stays out of what a failed connection reports.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", "hunter2-geheim");
    p.setProcessEnvironment(env);
    p.start(PROGRAM_FOLDER "/invorator-cli", {"save", "--archive", "postgresql://u@127.0.0.1:1/db", invoice});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 3);
    const QByteArray said = p.readAllStandardOutput() + p.readAllStandardError();
    EXPECT_TRUE(said.contains("Fehler: ")) << said.toStdString();
    EXPECT_FALSE(said.contains("hunter2")) << said.toStdString();
}
