# register_board_form(LIBRARY FORM_CLASS HEADER): the board whose form class
# FORM_CLASS (declared in HEADER, built into LIBRARY) holds its design's
# handlers. The design checker (build/tools/checkdesign) links every registered
# form class and checks a design's handlers against its own form's slots.
function(register_board_form library form_class header)
    set_property(GLOBAL APPEND PROPERTY SETTINGS_BOARD_FORMS "${library}|${form_class}|${header}")
endfunction()

# settings_add_board(NAME program FORM_CLASS class SOURCES handlers... QRC resources.qrc
#                    DESIGN design.json PHOTO picture... [MAIN main.cpp] [LIBRARY name])
# A board's settings program, built from its folder: the form class (declared in
# FORM_CLASS.h among SOURCES) holds the handlers its design names; QRC lists the
# design and its photographs.
# - The form is the library LIBRARY (by default the program's name in lower case),
#   so tests can build it; the program NAME runs its window, from MAIN or, without
#   it, from a main function made here.
# - The checker (build/tools/checkdesign) and the preview (build/tools/preview)
#   know the form class: they check and run the design's handlers.
# - `cmake --build build --target preview-NAME` opens the live preview of the design.
# - The test design-NAME checks the design: it fails on an error, and on a warning
#   too unless WARNINGS_ALLOWED.
function(settings_add_board)
    cmake_parse_arguments(PARSE_ARGV 0 board "WARNINGS_ALLOWED"
                          "NAME;FORM_CLASS;DESIGN;QRC;MAIN;LIBRARY" "PHOTO;SOURCES")
    foreach(required NAME FORM_CLASS DESIGN PHOTO SOURCES QRC)
        if(NOT board_${required})
            message(FATAL_ERROR "settings_add_board: ${required} is missing")
        endif()
    endforeach()
    if(board_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "settings_add_board: unknown arguments ${board_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT board_LIBRARY)
        string(TOLOWER ${board_NAME} board_LIBRARY)
    endif()
    # The .qrc must list the design and each photograph, as the program reads
    # them compiled in.
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${board_QRC} listing)
    foreach(file ${board_DESIGN} ${board_PHOTO})
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
            message(FATAL_ERROR "settings_add_board(${board_NAME}): ${file} is not in "
                                "${CMAKE_CURRENT_SOURCE_DIR}")
        endif()
        if(NOT listing MATCHES ">${file}</file>")
            message(FATAL_ERROR "settings_add_board(${board_NAME}): ${board_QRC} does not list "
                                "${file}; add <file>${file}</file>")
        endif()
    endforeach()

    add_library(${board_LIBRARY} STATIC ${board_SOURCES} ${board_QRC})
    target_include_directories(${board_LIBRARY} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${board_LIBRARY} PUBLIC SetupCtrls)
    register_board_form(${board_LIBRARY} ${board_FORM_CLASS} ${board_FORM_CLASS}.h)

    if(NOT board_MAIN)
        set(board_MAIN ${CMAKE_CURRENT_BINARY_DIR}/${board_NAME}Main.cpp)
        file(CONFIGURE OUTPUT ${board_MAIN} CONTENT
"// Made by settings_add_board: the program shows the board's window.
#include \"Application.h\"
#include \"${board_FORM_CLASS}.h\"

#include <QApplication>

int main(int argc, char *argv[])
{
    return RunProgram(argc, argv, \"${board_NAME}\", [] {
        ${board_FORM_CLASS} form;
        form.Show();
        return QApplication::exec();
    });
}
")
    endif()
    add_executable(${board_NAME} ${board_MAIN})
    target_link_libraries(${board_NAME} PRIVATE ${board_LIBRARY})
    # Built next to Settings.
    set_target_properties(${board_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

    set(design ${CMAKE_CURRENT_SOURCE_DIR}/${board_DESIGN})
    add_custom_target(preview-${board_NAME}
                      COMMAND $<TARGET_FILE:preview> ${design}
                      DEPENDS preview USES_TERMINAL
                      COMMENT "The live preview of ${board_DESIGN}: save it and see")
    if(BUILD_TESTING)
        if(board_WARNINGS_ALLOWED)
            # Exit status 1 is warnings only.
            add_test(NAME design-${board_NAME}
                     COMMAND sh -c "\"$0\" \"$1\"; test $? -le 1" $<TARGET_FILE:checkdesign> ${design})
        else()
            add_test(NAME design-${board_NAME} COMMAND checkdesign ${design})
        endif()
    endif()
endfunction()
