; What both cartridges share: the entry point, the V-blank wait, the joypad, the tile map helpers.
; The cartridge's own code starts at `main`.

LCDC = 0xFF40
BGP = 0xFF47
IE = 0xFFFF
P1 = 0xFF00
DIV = 0xFF04
MAP = 0x9800

PAD_NOW = 0xC300         ; buttons held this frame: 0 right, 1 left, 2 up, 3 down, 4 A, 5 B, 6 select, 7 start
PAD_BEFORE = 0xC301
RNG = 0xC302

    org 0x40
    reti                 ; V-blank: only wakes the main loop from HALT

    org 0x100
    nop
    jp boot

    org 0x150
boot:
    di
    ld sp, 0xFFFE
    ld a, 0x91           ; picture on, tiles at 0x8000, map at 0x9800
    ldh (0x40), a
    ld a, 0xE4
    ldh (0x47), a
    ld a, 0x80           ; sound on, every channel on both sides
    ldh (0x26), a
    ld a, 0x77
    ldh (0x24), a
    ld a, 0xFF
    ldh (0x25), a
    xor a
    ldh (0x12), a        ; silence the power-up tone
    ld hl, 0x8000
    ld de, tiles
    ld bc, TILE_BYTES
    call copy
    call clear_map
    ld a, 1
    ldh (0xFF), a        ; V-blank interrupt only
    ei
    jp main

; Waits for the next V-blank.
wait_frame:
    halt
    nop
    ret

; Waits `b` frames.
wait_frames:
    call wait_frame
    dec b
    jr nz, wait_frames
    ret

; Copies bc bytes from de to hl.
copy:
    ld a, (de)
    ld (hl+), a
    inc de
    dec bc
    ld a, b
    or c
    jr nz, copy
    ret

; Fills the whole background map with blank tiles.
clear_map:
    ld hl, MAP
    ld bc, 0x0400
clear_loop:
    xor a
    ld (hl+), a
    dec bc
    ld a, b
    or c
    jr nz, clear_loop
    ret

; hl = the map address of column b, row c.
tile_addr:
    push de
    ld h, 0
    ld l, c
    add hl, hl
    add hl, hl
    add hl, hl
    add hl, hl
    add hl, hl
    ld d, 0
    ld e, b
    add hl, de
    ld de, MAP
    add hl, de
    pop de
    ret

; Prints the text at de (ended by 0xFF) from column b, row c.
print:
    call tile_addr
print_loop:
    ld a, (de)
    cp 0xFF
    ret z
    ld (hl+), a
    inc de
    jr print_loop

; Prints the two decimal digits of the BCD number in a at column b, row c.
print_bcd:
    push af
    call tile_addr
    pop af
    push af
    swap a
    and 0x0F
    add a, T_DIGIT0
    ld (hl+), a
    pop af
    and 0x0F
    add a, T_DIGIT0
    ld (hl), a
    ret

; Reads the joypad: a = buttons that went down this frame, b = buttons held (bits as PAD_NOW).
read_pad:
    ld a, 0x20
    ldh (0x00), a
    ldh a, (0x00)
    ldh a, (0x00)
    cpl
    and 0x0F
    ld b, a
    ld a, 0x10
    ldh (0x00), a
    ldh a, (0x00)
    ldh a, (0x00)
    cpl
    and 0x0F
    swap a
    or b
    ld b, a
    ld a, 0x30
    ldh (0x00), a
    ld a, (PAD_BEFORE)
    cpl
    and b
    ld c, a
    ld a, b
    ld (PAD_BEFORE), a
    ld (PAD_NOW), a
    ld a, c
    ret

; a = a new pseudo-random byte (mixed with the divider, which runs with real time).
random:
    push bc
    ld a, (RNG)
    ld b, a
    add a, a
    add a, a
    add a, b
    inc a
    ld b, a
    ldh a, (0x04)
    xor b
    ld (RNG), a
    pop bc
    ret
