import type { InputMode } from './handwritingInk';

/** The handwriting canvas's own texts. */
export const HandwritingTexts = {
  defaultTitle: 'Anotação',
  trackTitle: (track: string) => `Anotação: ${track}`,
  toolbar: 'Ferramentas de escrita',
  surface: 'Folha de escrita à mão',
  palette: [
    { key: 'branco', name: 'branco', color: '#e4e7f5' },
    { key: 'indigo', name: 'índigo', color: '#b5abfc' },
    { key: 'esmeralda', name: 'esmeralda', color: '#56d9a4' },
    { key: 'ambar', name: 'âmbar', color: '#eec75e' },
    { key: 'rosa', name: 'rosa', color: '#f06a6a' },
  ],
  widths: [2, 4, 8],
  width: (w: number) => `Traço ${w}px`,
  eraser: 'Borracha',
  undo: 'Desfazer',
  clear: 'Limpar',
  paperOpacity: 'Opacidade do papel',
  calculator: 'Calculadora científica',
  save: 'Salvar no notebook',
  saving: 'enviando…',
  close: 'Fechar',
  hintTail: ' A lição continua visível por baixo: ajuste o papel.',
  saveFailed: (message: string) => `Falha ao salvar a anotação: ${message}`,
  annotateLesson: 'Anotar à mão',
  annotateLessonTitle: 'Escrever à mão sobre a lição',
  annotateTrack: 'Anotar',
  annotateTrackTitle: 'Escrever à mão (Apple Pencil, dedo ou mouse)',
} as const;

export const INPUT_MODES: Readonly<Record<InputMode, { icon: string; label: string; hint: string; title: string; next: InputMode }>> = {
  auto: {
    icon: '✎',
    label: 'Automático',
    hint: 'Escreva com caneta, dedo ou mouse.',
    title: 'Dedo funciona até a caneta ser detectada; depois, só caneta',
    next: 'pen',
  },
  pen: {
    icon: '🖊',
    label: 'Só caneta',
    hint: 'Só a caneta escreve: pode apoiar a mão na tela.',
    title: 'Ignora qualquer toque: apoie a mão à vontade',
    next: 'touch',
  },
  touch: {
    icon: '☝',
    label: 'Dedo',
    hint: 'Escreva com o dedo.',
    title: 'Desenha com o dedo mesmo havendo caneta',
    next: 'auto',
  },
};

export const DEFAULT_PEN = { color: '#e4e7f5', width: 4, paperOpacity: 0.72, maxPaperOpacity: 0.95 } as const;
