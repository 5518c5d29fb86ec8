/** A request another page hands the assistant through the stage. */
export interface AssistantRequest {
  id: string;
  title: string;
  message: string;
}
