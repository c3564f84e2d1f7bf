# Precompiled headers: the standard library, Qt Widgets and GoogleTest headers that most sources
# include. Reading them dominated the compile of a source, so each group of targets with the same
# compile flags reads them once, from the precompiled header of its first target (REUSE_FROM).
# The group's targets must keep identical flags and definitions: a definition that only one
# source needs goes on that source (set_source_files_properties), not on its target.
option(AC_PCH "Compile with precompiled headers" ON)

set(AC_PCH_STD <algorithm> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
    <sstream> <string> <utility> <vector>)
set(AC_PCH_QT ${AC_PCH_STD} <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QGridLayout>
    <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget>
    <QMouseEvent> <QPushButton> <QScrollArea> <QScrollBar> <QTabWidget> <QTextEdit> <QVBoxLayout>
    <QWidget>)

# ac_precompile(TARGET HEADERS...): TARGET compiles the headers into its precompiled header.
function(ac_precompile target)
  if(AC_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# ac_reuse_precompiled(DONOR TARGETS...): the targets use the donor's precompiled header.
function(ac_reuse_precompiled donor)
  if(AC_PCH)
    foreach(target ${ARGN})
      target_precompile_headers(${target} REUSE_FROM ${donor})
    endforeach()
  endif()
endfunction()

# GCC 12 takes std::string's operator+ for a write out of bounds once its header comes from a
# precompiled header (a false report of its own header; the same sources built without one are
# clean), so these two checks are left to the builds without.
if(AC_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-array-bounds -Wno-stringop-overflow)
endif()
