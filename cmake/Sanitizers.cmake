# QV_SANITIZE: every target compiles and links with AddressSanitizer and
# UndefinedBehaviorSanitizer, and undefined behaviour stops the program (CI's second pass).
if(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
