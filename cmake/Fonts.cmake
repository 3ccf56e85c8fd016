# Fonts compiled into the application as resources under :/fonts/.
#
#   QuorvaneIcons.ttf          built at build time by tools/icons/make_icon_font.py from
#                              tools/icons/icon_map.tsv and the Tabler Icons webfont (npm,
#                              fetched into the build tree at configure time)
#   Inter-{Regular,Medium,SemiBold,Bold}.otf   Debian package fonts-inter (static weights:
#                              Qt 6.4 picks named weights of static files reliably)
#   JetBrainsMono-Regular.ttf  Debian package fonts-jetbrains-mono
#
# Chinese text falls back to the system's Noto Sans CJK (fonts-noto-cjk); it is not embedded.

set(QUORVANE_TABLER_ICONS_VERSION "3.49.0")
set(QUORVANE_TABLER_ICONS_SHA256 "d291676dc4c28b386552753bf16cf2bef0e93e5543f8e0b5c5d72c0da41ae1bc")
set(QUORVANE_ICON_SOURCE_FONT "" CACHE FILEPATH
    "tabler-icons.ttf of @tabler/icons-webfont ${QUORVANE_TABLER_ICONS_VERSION}; fetched with npm when empty")
set(QUORVANE_FONTS_PYTHON /usr/bin/python3)

# Puts tabler-icons.ttf (and its LICENSE) into the build tree with `npm pack`, once per build tree.
# npm keeps the tarball in its own cache, so later build trees do not download it again.
function(_quorvane_fetch_icon_source font_var license_var)
    set(version ${QUORVANE_TABLER_ICONS_VERSION})
    set(dir ${CMAKE_BINARY_DIR}/_deps/tabler-icons-webfont-${version})
    set(ttf ${dir}/package/dist/fonts/tabler-icons.ttf)
    set(license ${dir}/package/LICENSE)
    set(${font_var} ${ttf} PARENT_SCOPE)
    set(${license_var} ${license} PARENT_SCOPE)

    if(EXISTS ${ttf} AND EXISTS ${license})
        file(SHA256 ${ttf} have)
        if(have STREQUAL QUORVANE_TABLER_ICONS_SHA256)
            return()
        endif()
    endif()

    find_program(QUORVANE_NPM npm)
    if(NOT QUORVANE_NPM)
        message(FATAL_ERROR
            "npm not found: it fetches @tabler/icons-webfont@${version}, the source of the icon font. "
            "Install Node.js with npm (Debian packages nodejs and npm), or pass "
            "-DQUORVANE_ICON_SOURCE_FONT=/path/to/tabler-icons.ttf")
    endif()
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    message(STATUS "Fetching @tabler/icons-webfont@${version} with npm")
    execute_process(
        COMMAND ${QUORVANE_NPM} pack @tabler/icons-webfont@${version}
                --pack-destination ${dir} --prefer-offline --silent
        WORKING_DIRECTORY ${dir}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(tgz ${dir}/tabler-icons-webfont-${version}.tgz)
    if(NOT rc EQUAL 0 OR NOT EXISTS ${tgz})
        message(FATAL_ERROR "npm pack @tabler/icons-webfont@${version} failed (${rc}):\n${out}${err}")
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E tar xzf ${tgz} package/dist/fonts/tabler-icons.ttf package/LICENSE
        WORKING_DIRECTORY ${dir}
        RESULT_VARIABLE rc ERROR_VARIABLE err)
    file(REMOVE ${tgz})
    if(NOT rc EQUAL 0 OR NOT EXISTS ${ttf})
        message(FATAL_ERROR "Could not unpack tabler-icons.ttf from ${tgz}: ${err}")
    endif()
    file(SHA256 ${ttf} have)
    if(NOT have STREQUAL QUORVANE_TABLER_ICONS_SHA256)
        message(FATAL_ERROR "tabler-icons.ttf from @tabler/icons-webfont@${version} has SHA-256 ${have}, "
            "expected ${QUORVANE_TABLER_ICONS_SHA256}")
    endif()
endfunction()

# Finds one installed font file or stops the configure step naming the Debian package.
function(_quorvane_find_font out_var file_name package)
    find_file(${out_var} ${file_name}
        PATHS /usr/share/fonts /usr/local/share/fonts
        PATH_SUFFIXES opentype/inter truetype/inter truetype/jetbrains-mono opentype/jetbrains-mono
        NO_DEFAULT_PATH)
    if(NOT ${out_var})
        message(FATAL_ERROR "Font ${file_name} not found: install the Debian package ${package} "
            "(apt-get install ${package}), or set -D${out_var}=/path/to/${file_name}")
    endif()
endfunction()

function(quorvane_add_fonts target)
    set(out_dir ${CMAKE_BINARY_DIR}/fonts)
    file(MAKE_DIRECTORY ${out_dir})

    execute_process(COMMAND ${QUORVANE_FONTS_PYTHON} -c "import fontTools"
        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${QUORVANE_FONTS_PYTHON} cannot import fontTools: install the Debian package python3-fonttools")
    endif()

    if(QUORVANE_ICON_SOURCE_FONT)
        if(NOT EXISTS ${QUORVANE_ICON_SOURCE_FONT})
            message(FATAL_ERROR "QUORVANE_ICON_SOURCE_FONT=${QUORVANE_ICON_SOURCE_FONT} does not exist")
        endif()
        set(icon_source ${QUORVANE_ICON_SOURCE_FONT})
        get_filename_component(icon_license ${icon_source} DIRECTORY)
        get_filename_component(icon_license ${icon_license}/../../LICENSE ABSOLUTE)
    else()
        _quorvane_fetch_icon_source(icon_source icon_license)
    endif()
    set(license_args)
    if(EXISTS ${icon_license})
        set(license_args --license ${icon_license})
    endif()

    set(tool ${PROJECT_SOURCE_DIR}/tools/icons/make_icon_font.py)
    set(map ${PROJECT_SOURCE_DIR}/tools/icons/icon_map.tsv)
    set(icons ${out_dir}/QuorvaneIcons.ttf)
    set(tool_args --source ${icon_source} --map ${map}
        --source-note "Tabler Icons ${QUORVANE_TABLER_ICONS_VERSION}" ${license_args})
    add_custom_command(
        OUTPUT ${icons}
        COMMAND ${QUORVANE_FONTS_PYTHON} ${tool} ${tool_args} --output ${icons}
        DEPENDS ${tool} ${map} ${icon_source}
        COMMENT "Building the Quorvane Icons font"
        VERBATIM)

    # Copied next to the icon font so that one BASE gives every file a flat :/fonts/<name>.
    set(font_files ${icons})
    foreach(spec
            "QUORVANE_FONT_INTER_400|Inter-Regular.otf|fonts-inter"
            "QUORVANE_FONT_INTER_500|Inter-Medium.otf|fonts-inter"
            "QUORVANE_FONT_INTER_600|Inter-SemiBold.otf|fonts-inter"
            "QUORVANE_FONT_INTER_700|Inter-Bold.otf|fonts-inter"
            "QUORVANE_FONT_JETBRAINS_MONO|JetBrainsMono-Regular.ttf|fonts-jetbrains-mono")
        string(REPLACE "|" ";" parts "${spec}")
        list(GET parts 0 var)
        list(GET parts 1 file_name)
        list(GET parts 2 package)
        _quorvane_find_font(${var} ${file_name} ${package})
        configure_file(${${var}} ${out_dir}/${file_name} COPYONLY)
        list(APPEND font_files ${out_dir}/${file_name})
    endforeach()

    qt_add_resources(${target} quorvane_fonts
        PREFIX "/fonts"
        BASE ${out_dir}
        FILES ${font_files})

    # The exact build command, one argument a line, so a test can run it again and compare.
    list(JOIN tool_args "\n" args_text)
    file(CONFIGURE OUTPUT ${out_dir}/make_icon_font.args
        CONTENT "${QUORVANE_FONTS_PYTHON}\n${tool}\n${args_text}\n" @ONLY)
endfunction()
