; SoundTest: plays each of the four sound channels in turn, about a second and a half each,
; and points at the one playing.

CHANNEL = 0xC310

main:
    ld b, 5
    ld c, 2
    ld de, title
    call print
    ld b, 2
    ld c, 5
    ld de, line1
    call print
    ld b, 2
    ld c, 7
    ld de, line2
    call print
    ld b, 2
    ld c, 9
    ld de, line3
    call print
    ld b, 2
    ld c, 11
    ld de, line4
    call print
    ld b, 2
    ld c, 15
    ld de, hint
    call print
    xor a
    ld (CHANNEL), a
next_channel:
    call silence
    call move_marker
    ld a, (CHANNEL)
    cp 0
    call z, play1
    ld a, (CHANNEL)
    cp 1
    call z, play2
    ld a, (CHANNEL)
    cp 2
    call z, play3
    ld a, (CHANNEL)
    cp 3
    call z, play4
    ld b, 90
    call wait_frames
    ld a, (CHANNEL)
    inc a
    and 3
    ld (CHANNEL), a
    jr next_channel

; Channel 1: a square wave sweeping up from 128 Hz.
play1:
    ld a, 0x17
    ldh (0x10), a
    ld a, 0x80
    ldh (0x11), a
    ld a, 0xF0
    ldh (0x12), a
    ld a, 0x00
    ldh (0x13), a
    ld a, 0x84
    ldh (0x14), a
    ret

; Channel 2: a steady 440 Hz square wave.
play2:
    ld a, 0x80
    ldh (0x16), a
    ld a, 0xF0
    ldh (0x17), a
    ld a, 0xD6
    ldh (0x18), a
    ld a, 0x86
    ldh (0x19), a
    ret

; Channel 3: a triangle from wave RAM at 220 Hz for 64 frames.
play3:
    ld hl, 0xFF30
    ld de, triangle
    ld bc, 16
    call copy
    ld a, 0x80
    ldh (0x1A), a
    ld a, 0x00
    ldh (0x1B), a
    ld a, 0x20
    ldh (0x1C), a
    ld a, 0xD6
    ldh (0x1D), a
    ld a, 0x86
    ldh (0x1E), a
    ret

; Channel 4: endless noise.
play4:
    ld a, 0x00
    ldh (0x20), a
    ld a, 0xF0
    ldh (0x21), a
    ld a, 0x45
    ldh (0x22), a
    ld a, 0x00
    ldh (0x23), a
    ret

silence:
    xor a
    ldh (0x12), a
    ldh (0x17), a
    ldh (0x1A), a
    ldh (0x21), a
    ret

; The marker in column 1 of the playing channel's line (rows 5, 7, 9, 11).
move_marker:
    ld b, 4
    ld c, 5
clear_markers:
    push bc
    ld b, 1
    call tile_addr
    ld (hl), T_BLANK
    pop bc
    inc c
    inc c
    dec b
    jr nz, clear_markers
    ld a, (CHANNEL)
    add a, a
    add a, 5
    ld c, a
    ld b, 1
    call tile_addr
    ld (hl), T_MARK
    ret

title: db "SOUND TEST", 0xFF
line1: db "1 SQUARE SWEEP", 0xFF
line2: db "2 SQUARE 440HZ", 0xFF
line3: db "3 WAVE 220HZ", 0xFF
line4: db "4 NOISE", 0xFF
hint: db "EACH IN TURN", 0xFF
triangle:
    db 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10
