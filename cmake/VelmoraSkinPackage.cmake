# The engine as an installable package: `cmake --install` puts its static
# libraries, the headers a program includes and a package configuration into
# a prefix, so that another project links one imported target,
# VelmoraSkin::Engine (the whole engine on Windows, the portable core
# elsewhere).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ACS_PACKAGE_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/velmora)
set(ACS_PACKAGE_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VelmoraSkin)

# The package's version is the engine's own.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/loader/SkinLoader.h acs_version_line REGEX "acEngineVersion\\[\\] = ")
string(REGEX MATCH "\"([0-9.]+)\"" acs_version_match "${acs_version_line}")
set(ACS_PACKAGE_VERSION ${CMAKE_MATCH_1})
if(NOT ACS_PACKAGE_VERSION)
  message(FATAL_ERROR "acEngineVersion not found in src/loader/SkinLoader.h")
endif()

if(WIN32)
  set(acs_package_libraries
      acs_base acs_graphics acs_skin acs_paint acs_palette acs_loader
      acs_framework acs_messages acs_manager acs_core acs_adapters acs_controls acs_forms)
  # What a program includes to build forms and skinned controls in code and
  # give them a skin manager; everything these include is installed with them.
  set(acs_package_entry_headers
      base/ErrorBox.h base/Exception.h
      framework/Application.h framework/Form.h framework/Label.h
      messages/SkinCommand.h manager/SkinManager.h
      controls/SkinnedControls.h controls/SkinnedPanel.h controls/SkinnedLabel.h
      controls/SkinnedEdit.h controls/SkinnedButton.h
      forms/SkinnedForms.h forms/SkinProvider.h)
else()
  set(acs_package_libraries acs_base acs_graphics acs_skin acs_paint acs_palette acs_loader)
  set(acs_package_entry_headers base/Exception.h loader/SkinLoader.h paint/SkinPaint.h)
endif()

add_library(acs_engine INTERFACE)
set_target_properties(acs_engine PROPERTIES EXPORT_NAME Engine)
add_library(VelmoraSkin::Engine ALIAS acs_engine)
target_compile_features(acs_engine INTERFACE cxx_std_20)
if(WIN32)
  target_link_libraries(acs_engine INTERFACE acs_forms acs_controls)
  # The headers were built with these: structure sizes follow _WIN32_WINNT,
  # and inline code uses the wide functions and std::min.
  target_compile_definitions(acs_engine INTERFACE UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601)
  # The icon font travels in every program as a resource. A resource in a
  # static library is never pulled in, so the package carries it compiled
  # as an object that goes on the program's link line.
  set(acs_icon_font_object ${CMAKE_INSTALL_LIBDIR}/velmora/IconFont.obj)
  target_link_libraries(acs_engine INTERFACE $<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${acs_icon_font_object}>)
  install(FILES $<TARGET_OBJECTS:acs_icon_font> DESTINATION ${CMAKE_INSTALL_LIBDIR}/velmora RENAME IconFont.obj)
else()
  target_link_libraries(acs_engine INTERFACE acs_loader acs_paint)
endif()

foreach(library IN LISTS acs_package_libraries)
  target_include_directories(${library} INTERFACE $<INSTALL_INTERFACE:${ACS_PACKAGE_INCLUDE_DIR}>)
endforeach()

# The headers the entry headers include, directly or not. Every header of
# ours includes others by their path under src/.
function(acs_header_closure out)
  set(pending ${ARGN})
  set(found)
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST found)
      continue()
    endif()
    set(path ${PROJECT_SOURCE_DIR}/src/${header})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "The installed header ${header} is not in src/")
    endif()
    list(APPEND found ${header})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

acs_header_closure(acs_package_headers ${acs_package_entry_headers})
foreach(header IN LISTS acs_package_headers)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES src/${header} DESTINATION ${ACS_PACKAGE_INCLUDE_DIR}/${folder})
endforeach()

install(TARGETS acs_engine ${acs_package_libraries} EXPORT VelmoraSkinTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT VelmoraSkinTargets NAMESPACE VelmoraSkin:: DESTINATION ${ACS_PACKAGE_CONFIG_DIR})

if(WIN32)
  set(ACS_PACKAGE_FOR_WINDOWS TRUE)
else()
  set(ACS_PACKAGE_FOR_WINDOWS FALSE)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VelmoraSkinConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VelmoraSkinConfig.cmake INSTALL_DESTINATION ${ACS_PACKAGE_CONFIG_DIR})
# The pointer size is part of the check: a 32-bit package never serves a 64-bit build.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelmoraSkinConfigVersion.cmake
  VERSION ${ACS_PACKAGE_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelmoraSkinConfig.cmake ${PROJECT_BINARY_DIR}/VelmoraSkinConfigVersion.cmake
        DESTINATION ${ACS_PACKAGE_CONFIG_DIR})
