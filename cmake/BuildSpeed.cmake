# Build speed: ccache when there is one, and precompiled headers shared between targets.

# ccache, when installed (tools/deps.sh installs it). Precompiled headers are cached only when ccache is told
# to ignore their timestamps and the macros defined around them, hence the environment it runs in; paths are
# taken relative to the source tree, so that another clone of it finds the same objects.
option(QRX_CCACHE "Compile through ccache when it is installed" ON)
find_program(QRX_CCACHE_PROGRAM ccache)
if(QRX_CCACHE AND QRX_CCACHE_PROGRAM AND (NOT CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES
                                                                               "ccache$"))
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${QRX_CCACHE_PROGRAM})
endif()

# Precompiled headers: the Qt and standard headers nearly every file includes. Each set is compiled once, in
# the first target that asks for it, and reused by every later one (all targets build with the same flags,
# -fPIC included, so one header fits them all). GCC takes a precompiled header made with other -D macros as
# long as they do not touch it; clang refuses one, so with clang only the first target of each set has it.
option(QRX_PCH "Precompile the common Qt and library headers" ON)
set(QRX_PCH_core
    <algorithm> <array> <cstdint> <cstring> <functional> <memory> <optional> <string> <utility> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QJsonArray> <QJsonDocument> <QJsonObject> <QObject>
    <QRegularExpression> <QString> <QStringList> <QTimer> <QSerialPort>)
set(QRX_PCH_widgets ${QRX_PCH_core} <QApplication> <QWidget> <QPainter> <QLabel> <QPushButton> <QComboBox>
                    <QLineEdit> <QGridLayout> <QHBoxLayout> <QVBoxLayout> <QTreeWidget> <QHeaderView>)
set(QRX_PCH_tests ${QRX_PCH_widgets} <QProcess> <QTemporaryDir> <gtest/gtest.h>)

# qrx_precompile(TARGET SET): TARGET compiles with the precompiled headers SET (core, widgets or tests).
function(qrx_precompile target set)
  if(NOT QRX_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY QRX_PCH_OWNER_${set})
  if(NOT owner)
    set_property(GLOBAL PROPERTY QRX_PCH_OWNER_${set} ${target})
    target_precompile_headers(${target} PRIVATE ${QRX_PCH_${set}})
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
