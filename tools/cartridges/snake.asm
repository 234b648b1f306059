; Snake: eat the apples, grow, do not bite yourself or the walls. A title screen with the high
; score (kept in the cartridge's battery RAM), the score on top, a blip for every apple, a rising
; chirp at the start and a crash of noise at the end.
;
; The field is columns 1-18, rows 2-16 of the map; walls around it; the score line is row 0.

SNAKE_X = 0xC000         ; ring buffers of the body, 256 entries each, indexed by HEAD and TAIL
SNAKE_Y = 0xC100
HEAD = 0xC200
TAIL = 0xC201
DIR = 0xC202             ; 0 right, 1 left, 2 up, 3 down
NEXT_DIR = 0xC203
TIMER = 0xC204
SCORE = 0xC205           ; two BCD digits
GROW = 0xC206
SPEED = 0xC207           ; frames per step
HISCORE = 0xC208
NEW_X = 0xC209
NEW_Y = 0xC20A

SAVE_MAGIC = 0xA000      ; battery RAM: 0x5A once written, then the high score
SAVE_HISCORE = 0xA001

main:
    ld a, 0x0A           ; enable the cartridge RAM
    ld (0x0000), a
    ld a, (SAVE_MAGIC)
    cp 0x5A
    jr z, have_save
    ld a, 0x5A
    ld (SAVE_MAGIC), a
    xor a
    ld (SAVE_HISCORE), a
have_save:
    ld a, (SAVE_HISCORE)
    ld (HISCORE), a

title_screen:
    call clear_map
    call draw_walls
    ld b, 6
    ld c, 4
    ld de, text_name
    call print
    ld b, 4
    ld c, 6
    ld de, text_outskirts
    call print
    ld b, 7
    ld c, 9
    ld de, text_hi
    call print
    ld a, (HISCORE)
    ld b, 10
    ld c, 9
    call print_bcd
    ld b, 4
    ld c, 12
    ld de, text_start
    call print
    ld b, 3
    ld c, 14
    ld de, text_keys
    call print
title_wait:
    call wait_frame
    call random
    call read_pad
    bit 7, a
    jr z, title_wait
    call sound_start

new_game:
    call clear_map
    call draw_walls
    ld b, 1
    ld c, 0
    ld de, text_score
    call print
    ld b, 12
    ld c, 0
    ld de, text_hi
    call print
    ld a, (HISCORE)
    ld b, 15
    ld c, 0
    call print_bcd
    xor a
    ld (SCORE), a
    ld (GROW), a
    ld (DIR), a
    ld (NEXT_DIR), a
    ld (TAIL), a
    call draw_score
    ld a, 8
    ld (SPEED), a
    ld (TIMER), a
    ; three segments at (5..7, 9), the head last
    ld hl, SNAKE_X
    ld (hl), 5
    inc hl
    ld (hl), 6
    inc hl
    ld (hl), 7
    ld hl, SNAKE_Y
    ld (hl), 9
    inc hl
    ld (hl), 9
    inc hl
    ld (hl), 9
    ld a, 2
    ld (HEAD), a
    ld b, 5
    ld c, 9
    call tile_addr
    ld (hl), T_BODY
    inc hl
    ld (hl), T_BODY
    inc hl
    ld (hl), T_HEAD
    call place_food

play:
    call wait_frame
    call random
    call read_pad
    call steer
    ld a, (TIMER)
    dec a
    ld (TIMER), a
    jr nz, play
    ld a, (SPEED)
    ld (TIMER), a
    call step
    call sound_step
    jr play

; Turns on a new press, never straight back.
steer:
    ld b, a
    ld a, (DIR)
    ld c, a
    bit 0, b
    jr z, steer_left
    ld a, c
    cp 1
    jr z, steer_left
    ld a, 0
    ld (NEXT_DIR), a
steer_left:
    bit 1, b
    jr z, steer_up
    ld a, c
    cp 0
    jr z, steer_up
    ld a, 1
    ld (NEXT_DIR), a
steer_up:
    bit 2, b
    jr z, steer_down
    ld a, c
    cp 3
    jr z, steer_down
    ld a, 2
    ld (NEXT_DIR), a
steer_down:
    bit 3, b
    ret z
    ld a, c
    cp 2
    ret z
    ld a, 3
    ld (NEXT_DIR), a
    ret

; One move of the snake.
step:
    ld a, (NEXT_DIR)
    ld (DIR), a
    ld a, (HEAD)
    ld l, a
    ld h, 0xC0
    ld b, (hl)           ; head x
    inc h
    ld c, (hl)           ; head y
    ld a, (DIR)
    cp 0
    jr nz, not_right
    inc b
not_right:
    cp 1
    jr nz, not_left
    dec b
not_left:
    cp 2
    jr nz, not_up
    dec c
not_up:
    cp 3
    jr nz, moved
    inc c
moved:
    ld a, b
    ld (NEW_X), a
    ld a, c
    ld (NEW_Y), a
    call tile_addr
    ld a, (hl)
    cp T_WALL
    jp z, game_over
    cp T_BODY
    jp z, game_over
    cp T_FOOD
    push af
    ; the old head becomes body, the new head goes on
    ld a, (HEAD)
    ld l, a
    ld h, 0xC0
    ld b, (hl)
    inc h
    ld c, (hl)
    call tile_addr
    ld (hl), T_BODY
    ld a, (HEAD)
    inc a
    ld (HEAD), a
    ld l, a
    ld h, 0xC0
    ld a, (NEW_X)
    ld (hl), a
    ld b, a
    inc h
    ld a, (NEW_Y)
    ld (hl), a
    ld c, a
    call tile_addr
    ld (hl), T_HEAD
    pop af
    jr nz, no_food
    call eat
no_food:
    ld a, (GROW)
    or a
    jr z, move_tail
    dec a
    ld (GROW), a
    ret
move_tail:
    ld a, (TAIL)
    ld l, a
    ld h, 0xC0
    ld b, (hl)
    inc h
    ld c, (hl)
    call tile_addr
    ld (hl), T_BLANK
    ld a, (TAIL)
    inc a
    ld (TAIL), a
    ret

; An apple: the score goes up, the snake grows, a blip, a new apple; faster every fifth.
eat:
    ld a, (GROW)
    add a, 2
    ld (GROW), a
    ld a, (SCORE)
    add a, 1
    daa
    ld (SCORE), a
    call draw_score
    call sound_eat
    call place_food
    ld a, (SCORE)
    and 0x0F
    cp 5
    jr z, faster
    or a
    ret nz
faster:
    ld a, (SPEED)
    cp 3
    ret z
    dec a
    ld (SPEED), a
    ret

draw_score:
    ld a, (SCORE)
    ld b, 7
    ld c, 0
    jp print_bcd

; An apple on a random free cell of the field.
place_food:
    call random
    and 0x1F
    cp 18
    jr nc, place_food
    inc a
    ld b, a
food_row:
    call random
    and 0x0F
    cp 15
    jr nc, food_row
    add a, 2
    ld c, a
    call tile_addr
    ld a, (hl)
    or a
    jr nz, place_food
    ld (hl), T_FOOD
    ret

game_over:
    call sound_crash
    ld b, 5
    ld c, 8
    ld de, text_over
    call print
    ld a, (HISCORE)
    ld b, a
    ld a, (SCORE)
    cp b
    jr c, over_wait
    jr z, over_wait
    ld (HISCORE), a
    ld (SAVE_HISCORE), a
    ld b, 5
    ld c, 10
    ld de, text_record
    call print
over_wait:
    ld b, 60
    call wait_frames
    call read_pad
over_loop:
    call wait_frame
    call read_pad
    bit 7, a
    jr z, over_loop
    jp title_screen

; Walls around the field (rows 1 and 17, columns 0 and 19).
draw_walls:
    ld b, 0
    ld c, 1
    call tile_addr
    ld d, 20
top_wall:
    ld (hl), T_WALL
    inc hl
    dec d
    jr nz, top_wall
    ld b, 0
    ld c, 17
    call tile_addr
    ld d, 20
bottom_wall:
    ld (hl), T_WALL
    inc hl
    dec d
    jr nz, bottom_wall
    ld c, 2
side_walls:
    ld b, 0
    call tile_addr
    ld (hl), T_WALL
    ld b, 19
    call tile_addr
    ld (hl), T_WALL
    inc c
    ld a, c
    cp 17
    jr nz, side_walls
    ret

; A short rising blip on channel 1.
sound_eat:
    ld a, 0x15
    ldh (0x10), a
    ld a, 0x8C
    ldh (0x11), a
    ld a, 0xF2
    ldh (0x12), a
    ld a, 0x40
    ldh (0x13), a
    ld a, 0xC7
    ldh (0x14), a
    ret

; A soft tick on channel 2 for every step of the snake.
sound_step:
    ld a, 0x30           ; 12.5% duty, 4 frames long
    ldh (0x16), a
    ld a, 0x31           ; quiet, fading every frame
    ldh (0x17), a
    ld a, 0x00
    ldh (0x18), a
    ld a, 0xC6
    ldh (0x19), a
    ret

; A chirp on channel 2 when a game starts.
sound_start:
    ld a, 0x80
    ldh (0x16), a
    ld a, 0xF3
    ldh (0x17), a
    ld a, 0x83
    ldh (0x18), a
    ld a, 0xC7
    ldh (0x19), a
    ret

; A crash of noise when the snake hits something.
sound_crash:
    ld a, 0x00
    ldh (0x20), a
    ld a, 0xF4
    ldh (0x21), a
    ld a, 0x64
    ldh (0x22), a
    ld a, 0x80
    ldh (0x23), a
    ret

text_name: db "S N A K E", 0xFF
text_outskirts: db "OUTSKIRTS 95", 0xFF
text_hi: db "HI", 0xFF
text_start: db "PRESS START", 0xFF
text_keys: db "ARROWS STEER", 0xFF
text_score: db "SCORE", 0xFF
text_over: db "GAME OVER!", 0xFF
text_record: db "NEW RECORD", 0xFF
