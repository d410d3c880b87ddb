#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "core/passwords.h"
#include "core/program_folder.h"

// belmoor-setup [--shared] FOLDER: prepares a program folder (data folders
// and the sample databases in DBS/). What is already there is left as it is.
// The main database is made for this PC alone, or with --shared for
// several workstations that open it through a shared folder.
//
// belmoor-setup --journal local|shared FOLDER: converts the main database
// of an existing program folder to the other use, while no program runs.
//
// belmoor-setup --hash-passwords FOLDER: replaces the passwords an older main
// database keeps as text by their hashes (a login does it user by user).
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("벨무어 프로그램 폴더 준비"));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("프로그램 폴더"));
  const QCommandLineOption shared(
      QStringLiteral("shared"),
      QStringLiteral("여러 컴퓨터가 공유 폴더로 여는 데이터베이스로 만듭니다 (롤백 저널)."));
  const QCommandLineOption journal(
      QStringLiteral("journal"),
      QStringLiteral("있는 데이터베이스를 이 컴퓨터 전용(local, WAL) 또는 공유 폴더용(shared)으로 "
                     "바꿉니다."),
      QStringLiteral("local|shared"));
  const QCommandLineOption hashPasswords(
      QStringLiteral("hash-passwords"),
      QStringLiteral("있는 데이터베이스에 글자 그대로 저장된 암호를 모두 해시로 바꿉니다."));
  parser.addOptions({shared, journal, hashPasswords});
  parser.process(app);

  QTextStream err(stderr);
  const QStringList folders = parser.positionalArguments();
  if (folders.size() != 1) {
    err << parser.helpText();
    return 2;
  }
  const QString folder = folders.at(0);
  QString error;
  const QString mainFile = folder + QStringLiteral("/DBS/") + QString::fromUtf8(kMainDbFile);
  if (parser.isSet(hashPasswords)) {
    const int converted = HashStoredPasswords(mainFile, &error);
    if (converted < 0) {
      err << error << "\n";
      return 1;
    }
    QTextStream(stdout) << converted << "\n";
    return 0;
  }
  if (parser.isSet(journal)) {
    const QString use = parser.value(journal);
    if (use != QLatin1String("local") && use != QLatin1String("shared")) {
      err << parser.helpText();
      return 2;
    }
    const QString file = folder + QStringLiteral("/DBS/") + QString::fromUtf8(kMainDbFile);
    if (!ConvertDatabaseUse(
            file, use == QLatin1String("local") ? DatabaseUse::ThisPC : DatabaseUse::SharedFolder,
            &error)) {
      err << error << "\n";
      return 1;
    }
    return 0;
  }
  if (!SetupProgramFolder(folder, &error,
                          parser.isSet(shared) ? DatabaseUse::SharedFolder : DatabaseUse::ThisPC)) {
    err << error << "\n";
    return 1;
  }
  return 0;
}
