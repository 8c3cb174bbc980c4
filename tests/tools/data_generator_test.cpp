#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tools/run_program.h"

namespace {

QByteArray readBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

ProgramResult runGenerator(const QStringList& arguments) {
  return runProgram(QStringLiteral("tools/voxtrail-datagen"), arguments);
}

class DataGenerator : public ::testing::Test {
 protected:
  QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

  ProgramResult generate(const QByteArray& countryFile, const QByteArray& checkPartial) {
    writeBytes(path("cty.csv"), countryFile);
    writeBytes(path("MASTER.SCP"), checkPartial);
    return runGenerator({path("cty.csv"), path("MASTER.SCP"), path("table.tsv"), path("pool.txt")});
  }

  QTemporaryDir folder;
};

TEST_F(DataGenerator, ConvertsEntitiesWithOverridesAndFiltersThePool) {
  const ProgramResult result = generate(
      "1A,Sov Mil Order of Malta,246,EU,15,28,41.90,-12.43,-1.0,1A;\n"
      "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W =N2NL/MM(7) =VER20230502 AA0(4)[7] "
      "KH6{OC} W6<33.0/117.0>~8.0~ K7(3)[6]{OC}<1/2> =K7ABC[3];\n"
      "KL,Alaska,6,NA,1,1,61.40,148.87,8.0,KL AA0 K =VER20990101;\n",
      "#\n# Release 2023.05.02.00\n#\nW1AW\nVER20230502\nK2UA/\nK4XXX\nK1TEST\nKH6/W1XXX\n"
      "NOCALL\nZZ9ZZ\nKL7AB\n\n1A0KM\nDL/W6XYZ\nAA0AA");

  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(readBytes(path("table.tsv")),
            "#dxcc-tsv v1 rows=12\n"
            "# AD1C country files, cty.csv VER20230502, MIT licence\n"
            "1A|246|EU|15|28\n"
            "K|291|NA|5|8\n"
            "AA|291|NA|5|8\n"
            "N|291|NA|5|8\n"
            "W|291|NA|5|8\n"
            "=N2NL/MM|291|NA|7|8\n"
            "AA0|291|NA|4|7\n"
            "KH6|291|OC|5|8\n"
            "W6|291|NA|5|8\n"
            "K7|291|OC|3|6\n"
            "=K7ABC|291|NA|5|3\n"
            "KL|6|NA|1|1\n");
  EXPECT_EQ(result.err, QStringLiteral("duplicate prefix AA0 in Alaska: kept AA0|291|NA|4|7, "
                                       "dropped AA0|6|NA|1|1\n"
                                       "duplicate prefix K in Alaska: kept K|291|NA|5|8, "
                                       "dropped K|6|NA|1|1\n"
                                       "dropped 3 repeats of a row already in the table\n"));
  // DL/W6XYZ is in DL, which this table does not know; NOCALL has no digit.
  EXPECT_EQ(readBytes(path("pool.txt")), "W1AW\nKL7AB\n1A0KM\nAA0AA\n");
  EXPECT_EQ(result.out, QStringLiteral("prefix table: 12 rows from cty.csv VER20230502\n"
                                       "callsign pool: 4 callsigns\n"));
}

TEST_F(DataGenerator, FailsWithoutWritingOnBadInput) {
  struct Case {
    const char* name;
    QByteArray countryFile;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{
           {"missing field", "K,United States,291,NA,5,8,37.60,91.87,K =VER20230502;\n",
            "line 1: expected 10 fields, found 9"},
           {"no list end", "K,United States,291,NA,5,8,37.60,91.87,5.0,K =VER20230502\n",
            "line 1: prefix list without \";\""},
           {"bad override", "K,United States,291,NA,5,8,37.60,91.87,5.0,K(x) =VER20230502;\n",
            "line 1: unreadable entry \"K(x)\""},
           {"no edition", "K,United States,291,NA,5,8,37.60,91.87,5.0,K =VERSION;\n",
            "no \"=VER\" edition marker in the country file"},
       }) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = generate(c.countryFile, "W1AW\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, QStringLiteral("voxtrail-datagen: %1\n").arg(c.error));
    EXPECT_FALSE(QFile::exists(path("table.tsv")));
    EXPECT_FALSE(QFile::exists(path("pool.txt")));
  }

  const ProgramResult missing =
      runGenerator({path("absent.csv"), path("MASTER.SCP"), path("table.tsv"), path("pool.txt")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.startsWith(QStringLiteral("voxtrail-datagen: cannot read ")));

  const ProgramResult usage = runGenerator({path("cty.csv")});
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_TRUE(usage.err.startsWith(QStringLiteral("usage: voxtrail-datagen")))
      << usage.err.toStdString();
}

// The committed table and pool are exactly what the generator makes of the
// installed hamradio-files package.
TEST(DataGeneratorOutputs, CommittedFilesAreReproducible) {
  const QString source = QStringLiteral("/usr/share/hamradio-files");
  ASSERT_TRUE(QFile::exists(source + "/cty.csv") && QFile::exists(source + "/MASTER.SCP"))
      << "hamradio-files is not installed (scripts/install-deps.sh)";
  QTemporaryDir output;
  const ProgramResult result =
      runGenerator({source + "/cty.csv", source + "/MASTER.SCP", output.filePath("table.tsv"),
                    output.filePath("pool.txt")});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

  const QDir repository(QStringLiteral(VOXTRAIL_SOURCE_DIR));
  EXPECT_TRUE(readBytes(output.filePath("table.tsv")) ==
              readBytes(repository.filePath("app/model/dxcc/prefix_data.tsv")))
      << "regenerate with scripts/generate-data.sh";
  EXPECT_TRUE(readBytes(output.filePath("pool.txt")) ==
              readBytes(repository.filePath("assets/callsign/callsigns.txt")))
      << "regenerate with scripts/generate-data.sh";
}

}  // namespace
