function(quorvane_add_fonts target)
endfunction()
