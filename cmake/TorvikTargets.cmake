include_guard(GLOBAL)

# A folder library or test that names a torvik:: library which does not exist is a
# configuration error: its tests would otherwise vanish without a word. A src/ folder with no
# sources yet simply has no library, and nothing may name it until it has.
function(_torvik_note_named_libraries)
  foreach(lib ${ARGN})
    if(lib MATCHES "^torvik::")
      file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
      set_property(GLOBAL APPEND PROPERTY TORVIK_NAMED_LIBRARIES "${where}|${lib}")
    endif()
  endforeach()
endfunction()

function(_torvik_check_named_libraries)
  get_property(named GLOBAL PROPERTY TORVIK_NAMED_LIBRARIES)
  list(REMOVE_DUPLICATES named)
  foreach(entry ${named})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 where)
    list(GET parts 1 lib)
    if(NOT TARGET ${lib})
      string(REPLACE "torvik::" "" folder "${lib}")
      message(SEND_ERROR "${where} needs ${lib}, which does not exist: src/${folder} has no "
                         "sources (or no CMakeLists.txt), so it builds no library.")
    endif()
  endforeach()
endfunction()

# Every library is known only once all folders are read, whatever their order.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _torvik_check_named_libraries)

# torvik_library(<name> SOURCES ... [LIBS ...])
#   One static library per src/ folder, linked as torvik::<name>.
function(torvik_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(torvik_${name} STATIC ${A_SOURCES})
  add_library(torvik::${name} ALIAS torvik_${name})
  target_include_directories(torvik_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(torvik_${name} PUBLIC ${A_LIBS})
  _torvik_note_named_libraries(${A_LIBS})
endfunction()

# torvik_test(<name> SOURCES ... [LIBS ...] [GUI] [OPENGL])
#   A Qt Test program run by CTest. Window tests (GUI) run on the offscreen platform;
#   OpenGL tests need a real X server (the test command runs the suite under xvfb-run).
function(torvik_test name)
  cmake_parse_arguments(A "GUI;OPENGL" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Test ${A_LIBS})
  _torvik_note_named_libraries(${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set(env "LC_ALL=C.UTF-8")
  if(A_GUI AND NOT A_OPENGL)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${A_TIMEOUT})
endfunction()

# torvik_test_folder(LIBS ...): every tst_*.cpp of the calling folder is one test program.
# Files named tst_gl_*.cpp need OpenGL and run on the X server of the test command.
# Every shot_*.cpp is a picture maker for a person to look at: built with the tests, run by
# scripts/screenshots.sh, never by CTest (a picture asserts nothing).
function(torvik_test_folder)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  _torvik_note_named_libraries(${A_LIBS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support_*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/support_*.h)
  file(GLOB shots CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/shot_*.cpp)
  foreach(src ${shots})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src} ${helpers})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/shots)
    target_link_libraries(${name} PRIVATE Qt6::Test ${A_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  endforeach()
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    if(name MATCHES "^tst_gl_")
      torvik_test(${name} SOURCES ${src} ${helpers} LIBS ${A_LIBS} GUI OPENGL)
    else()
      torvik_test(${name} SOURCES ${src} ${helpers} LIBS ${A_LIBS} GUI)
    endif()
  endforeach()
endfunction()
