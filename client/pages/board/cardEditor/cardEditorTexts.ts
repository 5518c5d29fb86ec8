/** The card editor's own texts, in one place. */
export const CardEditorTexts = {
  dialogLabel: 'Editar tarefa',
  close: 'Fechar',
  titleLabel: 'Título',
  difficulty: 'Dificuldade (energia)',
  deadline: 'Deadline',
  clearDeadline: 'limpar',
  deadlineNote: '23:59 BRT',
  labels: 'Etiquetas',
  noLabels: 'nenhuma',
  description: 'Descrição',
  preview: 'Visualizar',
  edit: 'Editar',
  archive: ' Arquivar',
  focus: ' Sessão de foco',
  complete: ' Concluir',
  completeTitle: 'Mover para Done: dispara as recompensas',
  save: ' Salvar',
  pickerLabel: 'Buscar ou criar etiqueta',
  pickerPlaceholder: 'Nova etiqueta…',
  pickerList: 'Etiquetas disponíveis',
  pickerEmpty: 'Nenhuma etiqueta disponível.',
} as const;

export const removeLabelName = (name: string) => `Remover label ${name}`;
export const createLabelOption = (query: string) => `Criar “${query}”`;
export const investedText = (minutes: string) => ` Tempo investido: ${minutes} (preservado ao salvar)`;

export const saveFailed = (message: string) => `Falha ao salvar: ${message}`;
export const addLabelFailed = (message: string) => `Falha ao adicionar etiqueta: ${message}`;
export const removeLabelFailed = (message: string) => `Falha ao remover label: ${message}`;
