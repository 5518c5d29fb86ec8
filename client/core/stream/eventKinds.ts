/** The kinds (`event_type`) of the server's live stream events; each view listens to the ones it shows. */
export const EventKind = {
  card: 'CARD',
  label: 'LABEL',
  sprint: 'SPRINT',
  pomodoro: 'POMODORO',
  meeting: 'MEETING',
  study: 'STUDY',
  exp: 'EXP',
  level: 'LEVEL',
  rank: 'RANK',
  playerClass: 'CLASS',
  challenge: 'DESAFIO',
  quest: 'QUEST',
  wish: 'WISH',
  stamina: 'STAMINA',
  penalty: 'PENALTY',
  daily: 'DAILY',
  note: 'NOTE',
  project: 'PROJECT',
  /** Made by the client itself whenever the stream (re)connects, since events may have been missed. */
  sync: 'SYNC',
} as const;
