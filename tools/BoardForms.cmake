# register_board_form(LIBRARY FORM_CLASS HEADER): the board whose form class
# FORM_CLASS (declared in HEADER, built into LIBRARY) holds its design's
# handlers. The design checker (build/tools/checkdesign) links every registered
# form class and checks a design's handlers against its own form's slots.
function(register_board_form library form_class header)
    set_property(GLOBAL APPEND PROPERTY SETTINGS_BOARD_FORMS "${library}|${form_class}|${header}")
endfunction()
