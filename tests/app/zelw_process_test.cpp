// zelw as a process without a display: it starts, shows nothing, and closes
// on SIGTERM, SIGINT and SIGHUP with its settings saved and exit status 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/startup/startup_locks.h"

namespace zel {
namespace {

// The creation lock exists and is free: the instance reached its first idle moment.
bool ReachedIdle(const std::string& folder) {
  if (::access((folder + "/" + kCreationMutexName).c_str(), F_OK) != 0) return false;
  return os::NamedMutex::OpenOwned(folder, kCreationMutexName).Owned();
}

TEST(ZelwProcess, SignalsCloseTheWindowWithTheSettingsSaved) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    QProcess zelw;
    zelw.setProcessEnvironment(env);
    zelw.setWorkingDirectory(dir.path());
    zelw.start(QStringLiteral(ZELW_PATH), {});
    ASSERT_TRUE(zelw.waitForStarted());
    const std::string folder = dir.path().toStdString() + "/zel";
    QTRY_VERIFY_WITH_TIMEOUT(ReachedIdle(folder), 30000);
    ::kill(static_cast<pid_t>(zelw.processId()), sig);
    ASSERT_TRUE(zelw.waitForFinished(30000)) << sig;
    EXPECT_EQ(zelw.exitStatus(), QProcess::NormalExit) << sig;
    EXPECT_EQ(zelw.exitCode(), 0) << sig;
    EXPECT_TRUE(zelw.readAllStandardOutput().isEmpty());
    QFile hive(dir.path() + QStringLiteral("/zel/user.reg"));
    ASSERT_TRUE(hive.open(QIODevice::ReadOnly)) << sig;
    const QByteArray saved = hive.readAll();
    EXPECT_TRUE(saved.contains("\"PosX\"")) << sig;
    EXPECT_TRUE(saved.contains(("\"LastDir\"=\"" + dir.path() + "\"").toUtf8())) << sig;
  }
}

}  // namespace
}  // namespace zel
